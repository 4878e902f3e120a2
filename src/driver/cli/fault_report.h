// What the fault commands share: the per-fault TSV report, written and read back, the reading of
// an index, and the check of a thread count.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/fault.h"

namespace mirewick::driver {

// One row of a report: the fault's text, its status word and its pattern index, or
// kNoReportPattern for "-".
struct ReportRow {
  std::string fault, status;
  uint64_t pattern;
};
constexpr uint64_t kNoReportPattern = std::numeric_limits<uint64_t>::max();

// The TSV report "fault status pattern": each fault as SIGNAL[@BRANCH]=V, the word `statusOf`
// gives it, and the 0-based index of its first detecting pattern, or "-" when `patternOf` gives
// `none`.
void WriteFaultReport(const std::string& path, const std::vector<Fault>& faults,
                      const std::function<const char*(std::size_t)>& statusOf,
                      const std::vector<uint64_t>& patternOf, uint64_t none);

// The same report from rows already made: the header line, then a line per row.
void WriteReportRows(std::ostream& out, const std::vector<ReportRow>& rows);

// Reads a report in the form WriteFaultReport writes. A wrong header, a row that is not three
// non-empty fields, or a pattern that is neither "-" nor a number is a ParseException naming
// `name` and the line.
std::vector<ReportRow> ReadFaultReport(std::istream& in, const std::string& name);

// The decimal number `text` spells, digits only (no sign, no blank, at most 18); false otherwise.
bool ParseIndex(const std::string& text, uint64_t& value);

// Throws UsageError unless the count is between 1 and the machine's hardware threads.
void CheckThreadCount(uint32_t threads);

}  // namespace mirewick::driver
