#pragma once

#include "core/autotest/MakeTable.h"

#include <filesystem>
#include <vector>

namespace tovme {

// The tables of an auto-test file (.prs): the Action List, the button steps, and the work table
// that holds one button's steps while it is edited or run.
inline constexpr char kActionTable[] = "MainNT";
inline constexpr char kButtonTable[] = "MainNTB";
inline constexpr char kWorkTable[] = "Work";
// Earlier files name their tables after the file title followed by these.
inline constexpr char kOldActionSuffix[] = "NT";
inline constexpr char kOldButtonSuffix[] = "NTB";

inline constexpr char kNoSortIndex[] = "NoSort";
inline constexpr char kBNoSortIndex[] = "BNoSort";
inline constexpr char kButtonNoSortIndex[] = "ButtonNoSort";

inline constexpr char kAutoTestExtension[] = ".prs";
inline constexpr char kAutoTestFilter[] = "TovmeW AutoTest(*.prs)|*.prs";

// Action kinds (field Page) and the values that go with them.
inline constexpr char kBusCommandPage[] = "N";
inline constexpr char kTimedWaitPage[] = "T";
inline constexpr char kOperatorWaitPage[] = "K";
inline constexpr char kVcrCategory[] = "24";
inline constexpr char kCameraCategory[] = "40";
inline constexpr int kModeCommand = 0;
inline constexpr int kModeJudge = 1;
inline constexpr int kModeWait = 2;

// Fields in the order the tables are made.
const std::vector<TableField>& ActionListFields();  // MainNT: 7 fields
const std::vector<TableField>& ButtonStepFields();  // MainNTB: 12 fields
const std::vector<TableField>& WorkFields();        // Work: as MainNTB, Page Text(1)

// <modelRoot>/Process, found without regard to case.
std::filesystem::path ProcessFolder(const std::filesystem::path& modelRoot);

// Buttons: twelve to a page, pages 1..99.
inline constexpr int kButtonsPerPage = 12;
inline constexpr int kLastButtonPage = 99;
inline constexpr int kLastButtonNo = kButtonsPerPage * kLastButtonPage;
int ButtonPage(int buttonNo);      // 1-based page of button n
int ButtonPosition(int buttonNo);  // 1..12 on its page
int FirstButtonOfPage(int page);

}  // namespace tovme
