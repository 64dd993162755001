#pragma once
// The shared main of the benchmark programs: Google Benchmark's flags, plus --tiny, which runs
// every benchmark once with small counts (the test command does so, so that no benchmark rots).
namespace bench {

// True under --tiny: scenes are built with a handful of objects and warm-ups are skipped.
bool Tiny();
// aFull normally, aSmall under --tiny.
inline int Count(int aFull, int aSmall) { return Tiny() ? aSmall : aFull; }

}  // namespace bench
