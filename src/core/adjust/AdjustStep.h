#pragma once

#include <string>
#include <vector>

namespace tovme {

// One step of an adjustment button as the run reads it from the working table: the hexadecimal
// operands as text, the counts and targets as numbers (0 where the table holds nothing).
struct AdjustStep {
    int no = 0;
    std::string page, addr, data, mask;
    std::string action;
    int wait = 0;         // ms slept once before the first attempt
    int ok = 0;           // step to go on with after success; 0: the next row
    int ng = 0;           // step to go on with after failure; 0: end with the NG message
    int times = 0;        // repeats after a failed attempt
    int interval = 0;     // ms slept after every counted attempt
    std::string comment;  // shown while it runs; the prompt of InputKey; the expression of Calcu
};

class Database;
class Recordset;

// A row of the working table as a step; a number field that holds no number counts as its leading
// digits (0 when it has none).
AdjustStep ReadAdjustStep(const Recordset& row);

// Replaces every row of `AtWork` in `db` with `steps`, as button `buttonNo` titled `title`.
void FillAtWork(Database& db, int buttonNo, const std::string& title, const std::vector<AdjustStep>& steps);

}  // namespace tovme
