/*
 * Encodes text in Code 128 set A and spreads it out into modules. Code128SetA gives the symbol
 * values, check value and stop included; Code128Modules then takes the widths of each from
 * Code128Widths and repeats every element as often as it is wide.
 */
#include "platform/print/Code128.h"

#include "platform/values/Exception.h"

namespace {
// The bar and space widths of the values 0 to 106.
constexpr const char *kPadroes[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112", "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};
constexpr int kStartA = 103;
constexpr int kStop = 106;
}

std::vector<int> Code128SetA(const QString &text)
{
    std::vector<int> values{kStartA};
    int sum = kStartA;
    int position = 1;
    for (QChar c : text) {
        const ushort code = c.unicode();
        // Set A: the characters from space to underscore are values 0 to 63, the control
        // characters 64 to 95.
        int value;
        if (code >= 32 && code <= 95) value = code - 32;
        else if (code < 32) value = code + 64;
        else throw Exception(QStringLiteral("O caractere \"%1\" não existe no código 128 A.").arg(c));
        values.push_back(value);
        // Each value weighs as much as its position, counted from 1, on top of the start's 103.
        // "A1" has the values 33 and 17: 103 + 33 * 1 + 17 * 2 = 170, and 170 % 103 gives the
        // check value 67.
        sum += value * position++;
    }
    values.push_back(sum % 103);
    values.push_back(kStop);
    return values;
}

QByteArray Code128Widths(int value)
{
    // The stop is the last of the 107 table entries, so this also guards the index below.
    if (value < 0 || value > kStop) throw Exception(QStringLiteral("Valor %1 fora do código 128.").arg(value));
    return QByteArray(kPadroes[value]);
}

std::vector<bool> Code128Modules(const std::vector<int> &values)
{
    std::vector<bool> modules;
    for (int value : values) {
        const QByteArray widths = Code128Widths(value);
        // Elements alternate from a bar, so even indexes are bars: "212222" gives two dark
        // modules, one light, two dark and so on, 11 in all.
        for (int i = 0; i < widths.size(); ++i) modules.insert(modules.end(), widths[i] - '0', i % 2 == 0);
    }
    return modules;
}
