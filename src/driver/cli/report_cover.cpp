/*
 * Derives the pattern indices of a merged report anew by simulation instead of adjusting the old
 * ones. Rows and collapsed faults are first matched position by position, so that one index k
 * serves rows, faults, sites and simulation results alike. A set cover then picks patterns from
 * the joined set, and a second simulation over just those finds the first detecting pattern of
 * each fault. Rows are edited in place as they are checked, so an exception may leave earlier ones
 * already changed.
 */
#include "driver/cli/report_cover.h"

#include <string>

#include "common/exceptions.h"
#include "engine/atpg/set_cover.h"
#include "engine/fault/fault_list.h"
#include "engine/fault/fault_simulator.h"
#include "engine/fault/site_fault.h"
#include "engine/sim/program.h"

namespace mirewick::driver {

engine::PatternSet CoverReportPatterns(Network& network, const engine::PatternSet& joined,
                                       std::vector<ReportRow>& rows, uint32_t threads) {
  const std::vector<Fault> faults = engine::CollapseFaults(network);
  if (faults.size() != rows.size()) {
    throw IOException("The reports hold " + std::to_string(rows.size()) + " faults, but the circuit has " +
                      std::to_string(faults.size()) + " collapsed faults: not the shards' circuit");
  }
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const std::string text = engine::FaultText(faults[k]);
    if (rows[k].fault != text) {
      throw IOException("Fault " + std::to_string(k) + " of the reports is " + rows[k].fault + ", but of the circuit " +
                        text + ": not the shards' circuit");
    }
  }
  // Under full scan the latches count as inputs: 3 inputs and 2 latches take vectors of 5 values.
  const uint32_t width = network.GetInputCount() + network.GetLatchCount();
  // An empty set is let through whatever its width, since files without vectors are joined into a
  // set of width 1.
  if (joined.Count() > 0 && joined.Width() != width) {
    throw IOException("The shards' patterns have " + std::to_string(joined.Width()) + " values each, but the circuit " +
                      std::to_string(width) + " inputs (flip-flops counted): not the shards' circuit");
  }
  engine::CompileOptions options;
  options.fullScan = true;
  const engine::Program program = engine::Compile(network, options);
  const std::vector<engine::SiteFault> sites = engine::FaultResolver(network, program).Resolve(faults);
  engine::PatternSet cover(width);
  // The order of appending sets the new indices: if patterns 4 and 9 are chosen in that order,
  // they become 0 and 1.
  for (const uint64_t p : engine::CoverFaults(program, sites, joined, threads)) cover.Append(joined.Vector(p));
  const std::vector<uint64_t> first = engine::SimulateFaults(program, sites, cover, threads).firstPattern;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    ReportRow& row = rows[k];
    const bool detected = first[k] != engine::FaultSimulationResult::kUndetected;
    if (detected && row.status == "redundant") {
      throw IOException("Fault " + row.fault + " is reported redundant, but the shards' pattern " +
                        cover.Vector(first[k]) + " detects it");
    }
    // An undetected row without a pattern passes and keeps its status.
    if (!detected && row.pattern != kNoReportPattern) {
      throw IOException("Fault " + row.fault + " is reported " + row.status +
                        ", but no pattern of the shards' files detects it");
    }
    if (detected) {
      row.status = "detected";
      row.pattern = first[k];
    }
  }
  return cover;
}

}  // namespace mirewick::driver
