#pragma once

#include <QString>

// A size of a product (pizza sizes and the like), with its numbers of slices and flavours.
class TTamanhoDto {
public:
    qint32 ID = -1;  // -1: no stored size
    QString Nome;
    qint32 QtdeFatias = 0;
    qint32 QtdeSabores = 0;
};
