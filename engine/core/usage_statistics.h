#pragma once
// The platform's usage-statistics and performance-reporting switches (the boot scene turns them
// off).
namespace eng {

struct UsageStatistics {
  static inline bool enabled = true;
  static inline bool deviceStatsEnabled = true;
  static inline bool initializeOnStartup = true;
  static inline bool limitUserTracking = true;
  static inline bool performanceReporting = true;
};

}  // namespace eng
