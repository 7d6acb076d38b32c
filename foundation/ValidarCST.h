#pragma once

#include <QString>

// Whether a tax field applies to an item's tax situation code (CST or CSOSN read as an integer:
// "060" is 60). Field kinds the movement object asks: 3 ICMS base, 8 ICMS-ST base, 20 IPI base,
// 23 PIS base, 27 COFINS base. `direcao` "E" marks an entry; kinds above 30 give false.
bool ValidarCST(int codigo, int tipoCampo, const QString &direcao, bool flag);
// The same for an exit, with the code as it is stored (text: "040" is 40, a text that is no
// number 0).
bool CstTemBase(const QString &cst, int tipoCampo);
