#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/modeldata/ModelDataChecker.h"

namespace tovme {

struct ModelConfig;

// The pages and address ranges a model's configurations list (every system and destination).
class ModelPages {
public:
    void add(const ModelConfig& config);
    // `page` as a page identifier ("5", "0A", "1A").
    bool hasPage(const std::string& page) const;
    // True when the page lists no ranges at all, or `address` lies within one of them.
    bool hasAddress(const std::string& page, int address) const;

private:
    std::map<int, std::vector<std::pair<int, int>>> pages_;
};

struct PlaceFinding {
    PlaceFinding(std::string place, std::string problem, int button = 0, int step = 0)
        : place(std::move(place)), problem(std::move(problem)), button(button), step(step) {}
    std::string place;
    std::string problem;
    int button;  // a step's button and No; 0 for the file or a table as a whole
    int step;
};

struct AdjustStep;

// An auto-test step as its rules see it: No, Action and NextStep.
struct AutoTestStepCheck {
    int no = 0;
    std::string action;
    int next = 0;
};

// The rules for the steps of one button, as a file holds them or as an editor is about to save them.
// `pages`: the model's pages, nullptr when no configuration lists them.
std::vector<PlaceFinding> CheckAdjustSteps(int button, const std::vector<AdjustStep>& steps,
                                           const ModelPages* pages);
// `actions`: the Action List.
std::vector<PlaceFinding> CheckAutoTestSteps(int button, const std::vector<AutoTestStepCheck>& steps,
                                             const std::set<std::string>& actions);

// `found` as findings of `file` (relative to the model folder), each at its button and step.
std::vector<ModelDataFinding> FindingsOf(const std::string& file, ModelFileKind kind,
                                         std::vector<PlaceFinding> found);

// The pages of `model` from every configuration below the model folder that belongs to it (in the
// model's own folder); nullopt when it has none.
std::optional<ModelPages> PagesOfModel(const std::filesystem::path& modelRoot, const std::string& model);

// The rules of the model-data checker for the database files, each reading its file read-only.
std::vector<PlaceFinding> CheckAdjustFile(const std::filesystem::path& file, const std::string& model,
                                          const std::string& password, const ModelPages* pages);
// `title`: the file's name without extension, which older files name their tables after.
std::vector<PlaceFinding> CheckAutoTestFile(const std::filesystem::path& file, const std::string& title,
                                            const std::string& password);
std::vector<PlaceFinding> CheckSwitchTable(const std::filesystem::path& file, const std::string& model,
                                           const std::string& password);

}  // namespace tovme
