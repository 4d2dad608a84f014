// Placeholder until the editor main line is built.
#include <cstdio>

int main() {
    std::puts("not built yet");
    return 1;
}
