#include <iostream>

int main(int argc, char** argv) {
    std::cerr << "tovmew-demo: not built yet\n";
    return 1;
}
