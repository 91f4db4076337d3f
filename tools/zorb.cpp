// zorb: the developer's tool (tokenize, list, bind, run).
#include <cstdio>

int main(int argc, char **argv) {
    std::puts("usage: zorb tokenize|list|bind|run ...");
    return 0;
}
