#pragma once
// The shared main of the benchmark programs: Google Benchmark's flags, plus --tiny, which runs
// every benchmark once with small counts (the test command does so, so that no benchmark rots).
namespace bench {

// True under --tiny (or with TOLVEK_BENCH_TINY set, which registrations that run before main can
// read): scenes are built with a handful of objects and warm-ups are skipped.
bool Tiny();
// aFull normally, aSmall under --tiny (a benchmark's own minimum time, for instance).
inline double Seconds(double aFull, double aSmall) { return Tiny() ? aSmall : aFull; }
// aFull normally, aSmall under --tiny.
inline int Count(int aFull, int aSmall) { return Tiny() ? aSmall : aFull; }

}  // namespace bench
