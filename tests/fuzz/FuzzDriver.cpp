// Runs a fuzz target (a LLVMFuzzerTestOneInput function) without libFuzzer: every
// file of the seed corpus given on the command line, then a fixed number of
// mutations of them (bytes flipped, inserted, deleted, cut, spliced) from a fixed
// seed, so that a run in the test suite is short and repeatable. Built with
// -DVARDELON_LIBFUZZER=ON and clang, the same targets link against libFuzzer
// instead and can run for as long as one likes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

std::vector<Bytes> readCorpus(const char* folder) {
    std::vector<Bytes> corpus;
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file())
            paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
        std::ifstream in(path, std::ios::binary);
        corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return corpus;
}

Bytes mutate(Bytes input, const std::vector<Bytes>& corpus, std::mt19937& random) {
    const int steps = 1 + int(random() % 4);
    for (int step = 0; step < steps; ++step) {
        const std::size_t size = input.size();
        switch (random() % 6) {
        case 0: // flip a byte
            if (size)
                input[random() % size] ^= std::uint8_t(1u << (random() % 8));
            break;
        case 1: // set a byte to an edge value
            if (size)
                input[random() % size] = std::uint8_t(random() % 2 ? 0xFF : random() % 3);
            break;
        case 2: // insert a random byte
            input.insert(input.begin() + long(size ? random() % (size + 1) : 0),
                         std::uint8_t(random()));
            break;
        case 3: // delete a byte
            if (size)
                input.erase(input.begin() + long(random() % size));
            break;
        case 4: // cut the tail
            if (size)
                input.resize(random() % size);
            break;
        default: { // splice in a piece of another input
            const Bytes& other = corpus[random() % corpus.size()];
            if (other.empty())
                break;
            const std::size_t from = random() % other.size();
            const std::size_t length = 1 + random() % (other.size() - from);
            input.insert(input.begin() + long(size ? random() % (size + 1) : 0),
                         other.begin() + long(from), other.begin() + long(from + length));
        }
        }
    }
    return input;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <corpus folder> [mutations]\n", argv[0]);
        return 2;
    }
    std::vector<Bytes> corpus = readCorpus(argv[1]);
    if (corpus.empty())
        corpus.emplace_back();
    const long mutations = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 20000;
    for (const Bytes& input : corpus)
        LLVMFuzzerTestOneInput(input.data(), input.size());
    std::mt19937 random(20261215);
    for (long run = 0; run < mutations; ++run) {
        const Bytes input = mutate(corpus[random() % corpus.size()], corpus, random);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%zu corpus inputs and %ld mutations ran\n", corpus.size(), mutations);
    return 0;
}
