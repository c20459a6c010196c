// duvka-bench-plant ORDERS FOLDER [RECENT OLDER]: makes a demo folder with
// ORDERS generated export orders, and RECENT + OLDER direct purchase orders
// when given (bench/exportorder/GeneratedPlant.h), e.g. for the demo host:
//   duvka-bench-plant 50000 /tmp/plant/duvka/demo && XDG_DATA_HOME=/tmp/plant scripts/demo orders
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "GeneratedPlant.h"

int main(int argc, char** argv) {
  if ((argc != 3 && argc != 5) || std::atoi(argv[1]) <= 0 || (argc == 5 && (std::atoi(argv[3]) < 0 || std::atoi(argv[4]) < 0))) {
    std::fprintf(stderr, "usage: duvka-bench-plant ORDERS FOLDER [RECENT_PURCHASES OLDER_PURCHASES]\n");
    return 2;
  }
  const duvka::bench::PurchaseOrders purchases{argc == 5 ? std::atoi(argv[3]) : 0, argc == 5 ? std::atoi(argv[4]) : 0};
  try {
    duvka::bench::MakePlant(argv[2], std::atoi(argv[1]), purchases);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "duvka-bench-plant: %s\n", error.what());
    return 1;
  }
}
