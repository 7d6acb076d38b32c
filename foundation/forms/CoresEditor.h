#pragma once

#include "platform/ui/Color.h"

// The background colours of an editor: the normal one, taken from the editor while it is
// editable, and the read-only one.
class TCoresEditor {
public:
    static constexpr TColor DefaultColorReadOnly = 0xF2E4D7;

    explicit TCoresEditor(QWidget *editor);

    TColor ColorReadOnly() const { return FColorReadOnly; }
    void SetColorReadOnly(TColor color) { FColorReadOnly = color; }
    // Remembers the editor's colour as the normal one. Never while read-only: the read-only
    // colour would become the normal one and stay once the editor is editable again.
    void GuardarNormal(bool readOnly);
    // Paints the read-only colour or the normal one.
    void Pintar(bool readOnly);

private:
    QWidget *fEditor;
    TColor FColorReadOnly = DefaultColorReadOnly;
    QColor FColorOriginal;
};
