#pragma once

#include <QImage>
#include <QStringList>

struct TEmpresa;

// The company header of the filtered reports: legal name; street and "; " number; district;
// city " - " state; telephone and " / " e-mail (each addition only when there is one).
QStringList LinhasEmpresa(const TEmpresa &empresa);
// Imagens/logo.bmp of the station's folder; empty when the file is missing.
QImage LogoEmpresa();
