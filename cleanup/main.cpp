// cleanup: removes the installation folder named by the "installLocation"
// setting. Prints nothing and always exits with status 0.
#include "install_location.h"
#include "remove_tree.h"

int main(int argc, char** argv) {
    try {
        if (const auto location = cleanup::ReadInstallLocation(argc, argv)) cleanup::RemoveItem(*location);
    } catch (...) {
        // Failures are not reported.
    }
    return 0;
}
