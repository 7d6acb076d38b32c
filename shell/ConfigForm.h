#pragma once

#include "data/Blo.h"
#include "data/Dto.h"
#include "data/Fields.h"

// One grid layout of one operator (table config_form): one row per program module, operator,
// form and grid view, the layout kept as the view's INI text.
class TConfigFormDto : public TDto {
public:
    TConfigFormDto();
    static QString GetTableName() { return QStringLiteral("config_form"); }
    // The module code of this program's rows.
    static QString ModuloSistema() { return QStringLiteral("NERP"); }

    TIntegerField &IdConfigForm() { return fIdConfigForm; }
    TStringField &Modulo() { return fModulo; }
    TIntegerField &IdOperador() { return fIdOperador; }
    TStringField &Form() { return fForm; }
    TStringField &Objeto() { return fObjeto; }
    TStringField &Config() { return fConfig; }
    // The operator's display name, joined by TConfigFormBlo's select; never written.
    TStringField &Operador() { return fOperador; }

private:
    TIntegerField fIdConfigForm{this, "idConfigForm", "Código", 0, TKeyField::AutoInc};
    TStringField fModulo{this, "modulo", "Módulo", 10, "", TKeyField::Normal};
    TIntegerField fIdOperador{this, "idOperador", "Operador", 0, TKeyField::Normal};
    TStringField fForm{this, "form", "Form", 50, "", TKeyField::Normal};
    TStringField fObjeto{this, "objeto", "Objeto", 50, "", TKeyField::Normal};
    TStringField fConfig{this, "config", "Configuração", -1, "", TKeyField::Normal};
    TStringField fOperador{this, "operador", "Nome do operador", -1, "", TKeyField::ForeignField};
};

class TConfigFormBlo : public TBLO<TConfigFormDto> {
public:
    using TBLO::TBLO;

    // The generic select with the operator's display name (operador) from acesso_operadores.
    QStringList GetDefaultSelect() override;
    // The rows of this module for the operator, form and grid view; names compared by the
    // database, without regard to case.
    void Select(int aIdOperador, const QString &aForm, TResultado &aResult, const QString &aObjeto);
};
