// duvka-bench-plant ORDERS FOLDER [RECENT OLDER]: makes a demo folder with
// ORDERS generated export orders, and RECENT + OLDER direct purchase orders
// when given (bench/exportorder/GeneratedPlant.h), e.g. for the demo host:
//   duvka-bench-plant 50000 /tmp/plant/duvka/demo && XDG_DATA_HOME=/tmp/plant scripts/demo orders
// duvka-bench-plant --saves SAVES FOLDER: another workstation saves SAVES
// orders of that plant (OtherWorkstation.h), e.g. while the host's list is open.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "GeneratedPlant.h"
#include "OtherWorkstation.h"

int main(int argc, char** argv) {
  const bool saves = argc == 4 && std::strcmp(argv[1], "--saves") == 0;
  const char* count = argv[saves ? 2 : 1];
  const bool plant = argc == 3 || (argc == 5 && std::atoi(argv[3]) >= 0 && std::atoi(argv[4]) >= 0);
  if (!(saves || plant) || std::atoi(count) <= 0) {
    std::fprintf(stderr,
                 "usage: duvka-bench-plant ORDERS FOLDER [RECENT_PURCHASES OLDER_PURCHASES] | "
                 "duvka-bench-plant --saves SAVES FOLDER\n");
    return 2;
  }
  const duvka::bench::PurchaseOrders purchases{argc == 5 ? std::atoi(argv[3]) : 0, argc == 5 ? std::atoi(argv[4]) : 0};
  try {
    if (saves)
      duvka::bench::OtherWorkstation(std::filesystem::path(argv[3]) / "demo.db").SaveOrders(std::atoi(count));
    else
      duvka::bench::MakePlant(argv[2], std::atoi(count), purchases);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "duvka-bench-plant: %s\n", error.what());
    return 1;
  }
}
