#include "KiroContract.h"
#include "PluginBench.h"
#include "SimulatedBench.h"

namespace tovme::test {

INSTANTIATE_TYPED_TEST_SUITE_P(Simulated, KiroContract, ::testing::Types<SimulatedBench>);
// The same camcorder as a plugin, through the unit host.
INSTANTIATE_TYPED_TEST_SUITE_P(Plugin, KiroContract, ::testing::Types<PluginBench>);

}  // namespace tovme::test
