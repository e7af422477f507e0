// weigh10 and weigh1: one multiplier per segment and SSS (and, in weigh1, per
// schedule-1.0 type) for every line of a stratum-size-posted sample-count file;
// writes the input name + ".mlt".
//
// Every figure is read as a single-precision number (a blank field reads as 0);
// the transfers X1/X2 are single precision, the multipliers are computed in double
// from those figures and written as 100 x multiplier with "%10.0f" into 10-column
// slots. All other columns of the line are copied; a short line is padded with
// blanks to the output width.
//
// The two builds, one WeighBuild each:
//
//                        weigh10                   weigh1
//   schedule types       1 (schedule 10)           2 (schedule 1.0, types 1 and 2)
//   multiplier slots     six, columns 87-188       twelve, columns 87-278
//   line width           200                       302
//   usage                "Usage: weigh10 multfile" "Usage: weigh1 dir.ns.siz-file"
//   input open error     "Data File open error"    "Stratum-size-posted Directory
//                                                   open error"
#pragma once

#include <cstdio>

namespace frame {

// The figures of one schedule type on one line (t = SSS 1..3 at index 0..2).
struct MultiplierFigures {
  float A = 0;  // columns 43-45: gives the segment-2 factor p
  float N = 0;  // stratum size
  float z = 0;  // FSU size
  float H1[3] = {}, H2[3] = {};  // frame households, segments 1 and 2
  float h1[3] = {}, h2[3] = {};  // households found, segments 1 and 2
  float m[3] = {};               // sample count of the FSU's sub-sample
};

// Segment-2 factor p from A: 1 for A = 0 or 1, A - 1 above 1, else 0.
float segment2_factor(float A);

// multiplier[s][t]: the multiplier of segment s+1, SSS t+1 (not yet times 100).
void compute_multipliers(const MultiplierFigures& f, double multiplier[2][3]);

struct WeighBuild {
  int types;        // 1 for weigh10, 2 for weigh1
  int line_width;   // 200 or 302
  const char* usage;       // wrong argument count (status 1)
  const char* open_error;  // the input cannot be opened (status 1)
};

extern const WeighBuild kWeigh10;
extern const WeighBuild kWeigh1;

// Writes the ".mlt" lines of the sample-count lines of in.
void write_multipliers(const WeighBuild& build, std::FILE* in, std::FILE* out);

// The program: weigh10 multfile / weigh1 dir.ns.siz-file.
int run_weigh(const WeighBuild& build, int argc, char** argv);

}  // namespace frame
