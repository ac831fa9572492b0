#include "KiroContract.h"
#include "SimulatedBench.h"

namespace tovme::test {

using Implementations = ::testing::Types<SimulatedBench>;
INSTANTIATE_TYPED_TEST_SUITE_P(Simulated, KiroContract, Implementations);

}  // namespace tovme::test
