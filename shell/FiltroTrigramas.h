#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Where in a long text a key can stand, so that a search for it reads only those parts. The text
// is cut into blocks of kBloco bytes; each block keeps a map of kBits bits, one set for every
// hashed byte trigram that starts in the block or fewer than kSobra bytes past its end. An
// occurrence of a key that starts in a block thus finds in the block's map every trigram of the
// key's first kSobra + 2 bytes, however far past the block's end it runs; a block whose map lacks
// one holds no occurrence's start and is not read.
//
// The maps take kBits / 8 bytes for every kBloco bytes of text: a quarter of it (some 16 MB beside
// the 62 MB of texts of the bench's catalogue of 1,000,000 products). A block's map takes 2,112
// trigrams at most, which set some 40% of its bits (1 - e^(-2112/4096)) even when all differ: a
// key of 5 bytes (3 trigrams) then passes some 6% of the blocks, a longer key fewer. The
// catalogue's maps have 8% of their bits set; a word found nowhere passes none of its 31,806
// blocks, a bar code 9.
class TFiltroTrigramas {
public:
    static constexpr std::size_t kBloco = 2048;
    static constexpr std::size_t kSobra = 64;
    static constexpr std::size_t kBits = 4096;

    TFiltroTrigramas() = default;
    explicit TFiltroTrigramas(std::string_view texto);

    // A key to look for (held by the caller meanwhile), with the bits of its first kSobra + 2 bytes' trigrams in the order they
    // are tested: first those that the fewest blocks hold, which turn most blocks away.
    class TChave {
    public:
        std::string_view Texto() const { return fTexto; }

    private:
        friend class TFiltroTrigramas;
        std::string_view fTexto;
        std::vector<std::uint16_t> fBits;
    };
    TChave Chave(std::string_view chave) const;

    // The first occurrence of the key in texto (the text the filter was built over) that starts at
    // pos or after it, npos when none: what memmem from pos finds. A key of 1 or 2 bytes has no
    // trigram and is looked for through the whole text.
    std::size_t Proxima(std::string_view texto, const TChave &chave, std::size_t pos) const;

private:
    static constexpr std::size_t kPalavras = kBits / 64;

    std::vector<std::uint64_t> fMapas;             // kPalavras words for every block, block after block
    std::array<std::uint32_t, kBits> fBlocos{};    // how many blocks' maps hold each bit
};
