// Rewrites one data file with trucos::reescribir, over and over, alternating
// the two contents of contenidos.h, until it is killed. It tells its parent
// on standard output where it stands: 'r' once both contents are built, 'w'
// before each rewrite, 'c' after each one that succeeded.
#include "contenidos.h"
#include "reescritura.h"

#include <cstdio>
#include <unistd.h>

namespace {

void avisar(char c) { (void)!::write(STDOUT_FILENO, &c, 1); }

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3 || (argv[2] != std::string("0") && argv[2] != std::string("1"))) {
        std::fprintf(stderr, "usage: %s DATA-FILE 0|1 (the content to write first)\n", argv[0]);
        return 2;
    }
    const std::string contenidos[] = {contenidoAlterno(0), contenidoAlterno(1)};
    avisar('r');
    for (int i = argv[2][0] - '0';; i ^= 1) {
        avisar('w');
        if (!trucos::reescribir(argv[1], contenidos[i])) {
            std::perror("reescribir");
            return 1;
        }
        avisar('c');
    }
}
