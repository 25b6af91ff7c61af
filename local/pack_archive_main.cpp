// pack-archive OUTPUT ROOT FILE...: packs each FILE, named by its path below
// ROOT, into the archive OUTPUT, encrypted with the build's archive password.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "archive_password.h"
#include "archive_writer.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: pack-archive OUTPUT ROOT FILE...\n";
    return 2;
  }
  const std::string root = std::string(argv[2]) + "/";
  std::vector<ostrel::ArchiveItem> items;
  for (int i = 3; i < argc; ++i) {
    const std::string path = argv[i];
    if (path.compare(0, root.size(), root) != 0) {
      std::cerr << "pack-archive: " << path << " is not below " << root << "\n";
      return 2;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      std::cerr << "pack-archive: cannot read " << path << "\n";
      return 1;
    }
    items.push_back({path.substr(root.size()), std::string(std::istreambuf_iterator<char>(file), {}), true, {}});
  }
  if (!ostrel::WriteArchive(argv[1], items, ostrel::kArchivePassword)) {
    std::cerr << "pack-archive: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
