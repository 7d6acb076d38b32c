#pragma once

#include <QStringList>

struct TEmpresa;

// The company header of the filtered reports: legal name; street and "; " number; district;
// city " - " state; telephone and " / " e-mail (each addition only when there is one).
QStringList LinhasEmpresa(const TEmpresa &empresa);
