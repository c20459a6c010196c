// duvka-bench-plant ORDERS FOLDER: makes a demo folder with ORDERS generated
// export orders (bench/exportorder/GeneratedPlant.h), e.g. for the demo host:
//   duvka-bench-plant 50000 /tmp/plant/duvka/demo && XDG_DATA_HOME=/tmp/plant scripts/demo orders
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "GeneratedPlant.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::atoi(argv[1]) <= 0) {
    std::fprintf(stderr, "usage: duvka-bench-plant ORDERS FOLDER\n");
    return 2;
  }
  try {
    duvka::bench::MakePlant(argv[2], std::atoi(argv[1]));
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "duvka-bench-plant: %s\n", error.what());
    return 1;
  }
}
