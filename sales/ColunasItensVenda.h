#pragma once

class TDataSet;
class TFDMemTable;
class TItemVendaDto;

// Where the order's lines are shown.
enum class TVistaItensVenda {
    Grade,     // the order form's grid: a column's name is its caption, and texts are cut to size
    Documento  // the order document, in every format: its layouts name the fields
};

// The order's lines in either place take their columns from one list, in the order both show
// them: a column, a caption or a format changed is so on the screen and on paper alike.

// Defines the table's fields for that place, with their formats, widths and captions, and creates
// its data set.
void CriarColunasItensVenda(TFDMemTable &tabela, TVistaItensVenda vista);
// Appends the line as that place shows it.
void AcrescentarItemVenda(TDataSet &tabela, TVistaItensVenda vista, const TItemVendaDto &item);
