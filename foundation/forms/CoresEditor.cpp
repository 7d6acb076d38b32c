/*
 * Starts with the editor's colour at construction as the normal one; GuardarNormal refreshes it
 * and Pintar applies it.
 */
#include "foundation/forms/CoresEditor.h"

TCoresEditor::TCoresEditor(QWidget *editor) : fEditor(editor), FColorOriginal(EditorBackground(editor)) {}

void TCoresEditor::GuardarNormal(bool readOnly)
{
    if (!readOnly)
        FColorOriginal = EditorBackground(fEditor);
}

void TCoresEditor::Pintar(bool readOnly)
{
    SetEditorBackground(fEditor, readOnly ? ToQColor(FColorReadOnly) : FColorOriginal);
}
