#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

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
    std::string place;
    std::string problem;
    int button = 0;  // a step's button and No; 0 for the file or a table as a whole
    int step = 0;
};

// The rules of the model-data checker for the database files, each reading its file read-only.
std::vector<PlaceFinding> CheckAdjustFile(const std::filesystem::path& file, const std::string& model,
                                          const std::string& password, const ModelPages* pages);
// `title`: the file's name without extension, which older files name their tables after.
std::vector<PlaceFinding> CheckAutoTestFile(const std::filesystem::path& file, const std::string& title,
                                            const std::string& password);
std::vector<PlaceFinding> CheckSwitchTable(const std::filesystem::path& file, const std::string& model,
                                           const std::string& password);

}  // namespace tovme
