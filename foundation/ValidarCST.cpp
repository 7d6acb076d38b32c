/*
 * Looks up in a fixed table whether a kind of tax field applies to a situation code. The field
 * kind picks the row, and for most rows direction and flag pick the column; a code outside the
 * chosen list gives false. CstTemBase feeds the same table from text.
 */
#include "foundation/ValidarCST.h"

#include <algorithm>
#include <initializer_list>

bool ValidarCST(int codigo, int tipoCampo, const QString &direcao, bool flag)
{
    // Only the exact text "E" is an entry; anything else, lower case included, counts as an exit.
    const bool entrada = direcao == QLatin1String("E");
    // Column A of the table serves exits and flagged entries, column B entries without the flag.
    const bool colunaA = !entrada || flag;
    auto em = [codigo](std::initializer_list<int> codigos) {
        return std::find(codigos.begin(), codigos.end(), codigo) != codigos.end();
    };
    auto entre = [codigo](int de, int ate) { return codigo >= de && codigo <= ate; };
    // Column B is the same list for the kinds 0 to 5 and 11 to 13, so a change here affects all of
    // them.
    auto colunaBIcms = [&] { return em({0, 10, 20, 40, 41, 50, 51, 70, 90, 101, 201, 500, 900}); };

    switch (tipoCampo) {
    case 0: case 1:
        return colunaA ? em({101, 201, 900}) : colunaBIcms();
    case 2:
        return colunaA ? em({10, 20, 51, 70, 90, 900}) : colunaBIcms();
    case 3: case 4: case 5:
        return colunaA ? em({0, 10, 20, 51, 70, 90, 900}) : colunaBIcms();
    case 6: case 7: case 8: case 9: case 10:
        return colunaA ? em({10, 30, 70, 90, 201, 202, 203, 900})
                       : em({10, 30, 40, 41, 50, 60, 70, 90, 201, 202, 203, 300, 400, 500, 900});
    case 11:
        return colunaA ? em({10, 20, 51, 70, 90}) : colunaBIcms();
    case 12: case 13:
        return colunaA ? em({0, 10, 20, 51, 70, 90}) : colunaBIcms();
    case 14: case 15: case 16:
        return colunaA ? em({10, 30, 60, 70, 90, 201, 202, 203, 500, 900})
                       : em({0, 10, 20, 30, 40, 41, 50, 60, 70, 90, 101, 201, 202, 203, 500, 900});
    case 17: case 18: case 19:
        // Exits take the wider list here, so colunaA cannot be used for the choice.
        return entrada && flag ? em({60, 500}) : em({60, 90, 500, 900});
    case 20: case 21: case 22:
        // These follow the flag alone, whatever the direction.
        return flag ? em({0, 49, 50, 99}) : entre(0, 5) || entre(49, 55) || codigo == 99;
    case 23: case 24: case 25: case 27: case 28: case 29:
        return em({1, 2, 98, 99}) || entre(49, 56) || entre(60, 67) || entre(70, 75);
    case 26: case 30:
        return entre(2, 9);
    default:
        return false;
    }
}

bool CstTemBase(const QString &cst, int tipoCampo)
{
    bool ok = false;
    const int codigo = cst.trimmed().toInt(&ok);
    // Text that is no number becomes code 0, which kind 3 accepts and kind 8 refuses.
    return ValidarCST(ok ? codigo : 0, tipoCampo, QStringLiteral("S"), false);
}
