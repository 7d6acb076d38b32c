/*
 * Holds the rows of an open result in memory and moves one cursor over them, with sorting,
 * searching, calculated fields and edits. Rows arrive in blocks through FetchRows, which
 * navigation calls as it needs them, and observers are told before and after each change of the
 * rows. An edit works on fBuffer and reaches fRows only in Post, after DoPost has accepted it. The
 * state decides where a field is read: row store, edit buffer or the record being calculated. A
 * new layout runs BeginFieldLayout, DefineDataField for each column, then EndFieldLayout.
 */
#include "platform/db/DataSet.h"

#include "platform/db/DatabaseError.h"

#include <algorithm>
#include <numeric>

namespace {

// One part of the sort order; field is the position of the value in a row, resolved from the name
// once before sorting.
struct TSortKey {
    int field;
    bool descending;
    bool ignoreCase;
};

// NULL first; values of one field are of one kind.
int Compare(const Variant &a, const Variant &b, bool ignoreCase)
{
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    // The kind of a alone picks the comparison and b is converted to it, so callers pass two
    // values of the same field.
    switch (a.kind()) {
    case Variant::Kind::String:
        return a.toString().compare(b.toString(), ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
    case Variant::Kind::Integer: {
        const qint64 x = a.toInt64(), y = b.toInt64();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case Variant::Kind::Currency: {
        const Currency x = a.toCurrency(), y = b.toCurrency();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case Variant::Kind::Boolean:
        return int(a.toBool()) - int(b.toBool());
    default: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    }
}

}  // namespace

// Walks a copy, since an observer may remove itself when told. It goes round Notify so that
// observers hear of the end even while controls are disabled.
TDataSet::~TDataSet()
{
    for (TDataSetObserver *o : std::vector<TDataSetObserver *>(fObservers)) o->DataSetDestroyed(*this);
}

template <class F> void TDataSet::Notify(F f)
{
    // Events during a disabled stretch are dropped, not queued; EnableControls makes up for them
    // with one full reset.
    if (fDisableCount > 0) return;
    for (TDataSetObserver *o : std::vector<TDataSetObserver *>(fObservers)) f(*o);
}

void TDataSet::AddObserver(TDataSetObserver *observer)
{
    // Adding the same observer twice keeps one entry, so each event reaches it once and a single
    // removal is enough.
    if (std::find(fObservers.begin(), fObservers.end(), observer) == fObservers.end()) fObservers.push_back(observer);
}

void TDataSet::RemoveObserver(TDataSetObserver *observer)
{
    fObservers.erase(std::remove(fObservers.begin(), fObservers.end(), observer), fObservers.end());
}

void TDataSet::EnableControls()
{
    // Calls nest: after two disables the first enable only lowers the count to 1, and the second
    // sends the reset. An enable without a matching disable does nothing.
    if (fDisableCount == 0) return;
    if (--fDisableCount == 0) {
        Notify([this](TDataSetObserver &o) { o.DataSetAboutToReset(*this); });
        Notify([this](TDataSetObserver &o) { o.DataSetReset(*this); });
    }
}

void TDataSet::FieldsChanged()
{
    Notify([this](TDataSetObserver &o) { o.DataSetAboutToReset(*this); });
    Notify([this](TDataSetObserver &o) { o.DataSetReset(*this); });
}

void TDataSet::Fire(const TNotifyEvent &event)
{
    if (event) event(*this);
}

void TDataSet::Error(const QString &message) const
{
    // Leaves by exception on every path; FieldByName relies on that and has no return after
    // calling it.
    throw EDatabaseError(fName.isEmpty() ? message : fName + QStringLiteral(": ") + message);
}

void TDataSet::CheckActive() const
{
    if (fState == dsInactive) Error(QStringLiteral("Operação não permitida em um conjunto de dados fechado"));
}

void TDataSet::SetState(TDataSetState state)
{
    // Open, Close and Calculate write fState directly instead: the first two announce the state
    // after their reset, and a calculation is not announced at all.
    if (fState == state) return;
    fState = state;
    Notify([this](TDataSetObserver &o) { o.StateChanged(*this); });
}

// ---- fields ---------------------------------------------------------------------------------

TField *TDataSet::FindField(const QString &name) const
{
    for (TField *f : fFields)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

TField &TDataSet::FieldByName(const QString &name) const
{
    if (TField *f = FindField(name)) return *f;
    Error(QStringLiteral("Campo '%1' não encontrado").arg(name));
}

TField &TDataSet::AddField(const QString &name, TFieldDataType type, int size, TFieldKind kind)
{
    if (Active()) Error(QStringLiteral("Campos só podem ser declarados com o conjunto de dados fechado"));
    if (FindField(name)) Error(QStringLiteral("Campo '%1' já existe").arg(name));
    auto field = std::unique_ptr<TField>(new TField(*this, name, type, size, kind));
    // A persistent field is a promise about the result: EndFieldLayout raises an error when a
    // declared data field has no column.
    field->fPersistent = true;
    if (kind == fkCalculated) field->fProviderFlags = 0;
    TField &ref = *field;
    fFields.fItems.push_back(std::move(field));
    fFields.Rebuild();
    return ref;
}

void TDataSet::BeginFieldLayout()
{
    // fLayoutSeen runs parallel to the field list, and fLayoutOrder collects list positions in
    // column order. Calculated fields are not counted as unseen, because no column is matched to
    // them.
    fLayoutSeen.assign(fFields.fItems.size(), false);
    fLayoutOrder.clear();
    fLayoutUnseen = 0;
    for (const auto &f : fFields.fItems)
        if (f->fKind == fkData) ++fLayoutUnseen;
}

TField &TDataSet::DefineDataField(const QString &name, TFieldDataType type, int size)
{
    // Once every field of the earlier layout is placed (at once for a data set opened the first
    // time), each one is new.
    for (size_t i = 0; fLayoutUnseen > 0 && i < fFields.fItems.size(); ++i) {
        // Reusing the field object keeps pointers to it valid across a reopen. With fields ID,
        // NOME and a result NOME, ID, X, the order becomes 1, 0, 2, where X is new. A second
        // column of the same name finds its field already seen and gets a new one.
        TField &f = *fFields.fItems[i];
        if (f.fKind == fkData && !fLayoutSeen[i] && f.fFieldName.compare(name, Qt::CaseInsensitive) == 0) {
            fLayoutSeen[i] = true;
            fLayoutOrder.push_back(i);
            --fLayoutUnseen;
            // A key declared as ftAutoInc over an integer column stays one (keys come from getId,
            // not from AUTO_INCREMENT, so only the declaration says which field is the key).
            const bool keepAutoInc = f.fPersistent && f.fDataType == ftAutoInc &&
                                     (type == ftShortint || type == ftSmallint || type == ftInteger || type == ftLargeint);
            if (!keepAutoInc) f.fDataType = type;
            f.fSize = size;
            return f;
        }
    }
    // The position is taken before the push, when the size is still the index the new field will
    // have.
    fLayoutOrder.push_back(fFields.fItems.size());
    fFields.fItems.push_back(std::unique_ptr<TField>(new TField(*this, name, type, size, fkData)));
    // Keeps the marks as long as the field list, which EndFieldLayout indexes in step.
    fLayoutSeen.push_back(true);
    return *fFields.fItems.back();
}

// Data fields in the order this layout defined them (the order of the row's values, whatever
// order an earlier result had), then the calculated ones; fields of an earlier result that this
// one lacks are dropped, while a declared one that is missing is an error.
void TDataSet::EndFieldLayout()
{
    std::vector<std::unique_ptr<TField>> data, calc;
    // Moving a field out leaves a null slot behind, which the next loop has to skip before it
    // looks at the kind.
    for (size_t i : fLayoutOrder) data.push_back(std::move(fFields.fItems[i]));
    for (size_t i = 0; i < fFields.fItems.size(); ++i) {
        auto &f = fFields.fItems[i];
        if (!f || fLayoutSeen[i]) continue;
        if (f->fKind == fkCalculated) {
            calc.push_back(std::move(f));
        } else if (f->fPersistent) {
            // The name is copied because clearing the list destroys the field. The list cannot be
            // kept as it is, since the placed fields have already been moved out of it.
            const QString name = f->fFieldName;
            fFields.fItems.clear();
            fFields.Rebuild();
            Error(QStringLiteral("Campo '%1' não encontrado").arg(name));
        }
    }
    fFields.fItems.clear();
    for (auto &f : data) fFields.fItems.push_back(std::move(f));
    for (auto &f : calc) fFields.fItems.push_back(std::move(f));
    fFields.Rebuild();
    fLayoutSeen.clear();
    fLayoutOrder.clear();
}

bool TDataSet::HasCalcFields() const
{
    // Calculate calls OnCalcFields without testing it, so callers ask here first.
    if (!OnCalcFields) return false;
    for (TField *f : fFields)
        if (f->fKind == fkCalculated) return true;
    return false;
}

const Variant &TDataSet::FieldValue(int index) const
{
    // Static because a reference is returned. The other results refer to the buffer or the cursor
    // cache, so a caller that needs a value after the cursor moves or the edit ends has to copy
    // it.
    static const Variant null;
    switch (fState) {
    case dsInactive: CheckActive(); return null;
    case dsCalcFields: return (*fCalcRecord)[index];
    case dsEdit: case dsInsert: return fBuffer[index];
    case dsBrowse: break;
    }
    // Past the rows while a removed row is told about, before the cursor moves: no row.
    if (fCurrent < 0 || fCurrent >= fRows.Count()) return null;
    // Only the fields read are unpacked: walking over many rows for one field reads that field.
    if (fCursorRow != fCurrent) {
        fCursor.assign(fFields.Count(), Variant());
        fCursorRead.assign(fFields.Count(), false);
        fCursorRow = fCurrent;
    }
    if (!fCursorRead[index]) {
        fCursor[index] = fRows.Value(fCurrent, index);
        fCursorRead[index] = true;
    }
    return fCursor[index];
}

void TDataSet::SetFieldValue(int index, const Variant &value)
{
    CheckActive();
    TField &f = fFields[index];
    // Inside OnCalcFields the write goes to the record being calculated and returns here, so it
    // neither marks the record as modified nor starts another calculation.
    if (fState == dsCalcFields) {
        if (f.fKind != fkCalculated) Error(QStringLiteral("Campo '%1' não pode ser alterado no cálculo").arg(f.fFieldName));
        (*fCalcRecord)[index] = value;
        return;
    }
    if (fState != dsEdit && fState != dsInsert)
        Error(QStringLiteral("O conjunto de dados não está em modo de edição ou inserção"));
    fBuffer[index] = value;
    // DoPost receives these marks and can tell a field that was assigned from one that merely
    // holds a value.
    fAssigned[index] = true;
    fModified = true;
    // Only a data field triggers recalculation; a calculated field assigned during an edit keeps
    // the value until the next data field changes.
    if (f.fKind == fkData) CalculateBuffer();
    const int row = fEditRow;
    Notify([this, row](TDataSetObserver &o) { o.RowChanged(*this, row); });
}

// Runs OnCalcFields for a row, or for the edit buffer when row is -1.
void TDataSet::Calculate(int row)
{
    // A stored row is unpacked into a copy, calculated there and written back at the end, so a
    // handler that throws leaves the stored row unchanged.
    TRow held;
    if (row >= 0) held = fRows.Row(row);
    TRow &values = row >= 0 ? held : fBuffer;
    // Cleared first, so a calculated field the handler does not assign ends up NULL instead of
    // keeping its earlier result.
    for (TField *f : fFields)
        if (f->fKind == fkCalculated) values[f->fIndex] = Variant();
    // The previous values are saved, not assumed to be browse: the calculation may start from an
    // edit or insert, and the handler's exception must also bring that state back.
    const TDataSetState saved = fState;
    const int savedRow = fCalcRow;
    TRow *savedRecord = fCalcRecord;
    const auto restore = [&] {
        fState = saved;
        fCalcRow = savedRow;
        fCalcRecord = savedRecord;
    };
    fState = dsCalcFields;
    fCalcRow = row;
    fCalcRecord = &values;
    try {
        OnCalcFields(*this);
    } catch (...) {
        restore();
        throw;
    }
    restore();
    if (row >= 0) {
        fRows.Set(row, held);
        RowsMoved();
    }
}

void TDataSet::CalculateBuffer()
{
    if (HasCalcFields()) Calculate(-1);
}

void TDataSet::AppendRows(std::vector<TRow> rows)
{
    if (rows.empty()) return;
    // Observers get an inclusive range: with 100 rows held and 50 arriving, it is 100 to 149.
    const int first = fRows.Count();
    const int last = first + int(rows.size()) - 1;
    Notify([&](TDataSetObserver &o) { o.RowsAboutToBeInserted(*this, first, last); });
    for (TRow &r : rows) {
        // Rows come with data values only; the resize adds NULL places for the calculated fields,
        // which the layout puts last.
        r.resize(fFields.Count());
        fRows.Append(r);
    }
    rows.clear();
    Notify([&](TDataSetObserver &o) { o.RowsInserted(*this, first, last); });
    // Runs after the append because Calculate reads each row back from fRows.
    if (HasCalcFields())
        for (int i = first; i <= last; ++i) Calculate(i);
}

void TDataSet::ClearRows()
{
    Notify([this](TDataSetObserver &o) { o.DataSetAboutToReset(*this); });
    fRows.Clear();
    RowsMoved();
    fCurrent = -1;
    fEof = fBof = true;
    Notify([this](TDataSetObserver &o) { o.DataSetReset(*this); });
}

// ---- open and close -------------------------------------------------------------------------

void TDataSet::Open()
{
    if (Active()) return;
    Fire(BeforeOpen);
    Notify([this](TDataSetObserver &o) { o.DataSetAboutToReset(*this); });
    ++fDisableCount;  // the rows of the first block arrive inside the reset
    // Set before DoOpen so that the data set counts as active while its first rows arrive;
    // observers learn of the state only after the reset.
    fState = dsBrowse;
    try {
        DoOpen();
        if (!fIndexFieldNames.isEmpty()) {
            // Sorting needs the whole result, so an index order gives up reading in blocks.
            // FetchRows returning false ends the loop.
            while (FetchRows(1000000)) {}
            ApplySort();
        }
    } catch (...) {
        // The count goes down first, otherwise the closing reset would be swallowed and observers
        // would stay between the two halves of a reset.
        --fDisableCount;
        fRows.Clear();
        RowsMoved();
        fState = dsInactive;
        DoClose();
        Notify([this](TDataSetObserver &o) { o.DataSetReset(*this); });
        throw;
    }
    --fDisableCount;
    fCurrent = fRows.Empty() ? -1 : 0;
    fBof = true;
    fEof = fRows.Empty();
    Notify([this](TDataSetObserver &o) { o.DataSetReset(*this); });
    Notify([this](TDataSetObserver &o) { o.StateChanged(*this); });
    Fire(AfterOpen);
    if (!IsEmpty()) Fire(AfterScroll);
}

void TDataSet::Close()
{
    if (!Active()) return;
    Fire(BeforeClose);
    // Closing discards a pending edit, while moving the cursor posts it.
    if (fState == dsEdit || fState == dsInsert) Cancel();
    Notify([this](TDataSetObserver &o) { o.DataSetAboutToReset(*this); });
    DoClose();
    fRows.Clear();
    RowsMoved();
    fBuffer.clear();
    fCurrent = -1;
    fEof = fBof = true;
    fModified = false;
    fState = dsInactive;
    Notify([this](TDataSetObserver &o) { o.DataSetReset(*this); });
    Notify([this](TDataSetObserver &o) { o.StateChanged(*this); });
    Fire(AfterClose);
}

void TDataSet::Refresh()
{
    // Reads nothing again: it settles a pending edit and makes observers take the present rows
    // anew.
    CheckBrowseMode();
    Notify([this](TDataSetObserver &o) { o.DataSetAboutToReset(*this); });
    Notify([this](TDataSetObserver &o) { o.DataSetReset(*this); });
}

// The base has no source to read from. An override returns false once there is nothing more, which
// is what ends the fetching loops.
bool TDataSet::FetchRows(int) { return false; }

void TDataSet::FetchAll()
{
    CheckActive();
    while (FetchRows(1000000)) {}
}

void TDataSet::FetchMore(int count)
{
    CheckActive();
    FetchRows(count);
}

// ---- navigation -----------------------------------------------------------------------------

// Makes row (0-based) available, fetching blocks as needed; false when the result is shorter.
bool TDataSet::EnsureRow(int row)
{
    // Asks for just the missing rows: with 50 held, row 120 asks for 71. It loops because a block
    // may bring fewer than asked.
    while (row >= fRows.Count())
        if (!FetchRows(std::max(1, row + 1 - fRows.Count()))) return false;
    return true;
}

void TDataSet::MoveTo(int row, bool eof, bool bof)
{
    const bool moved = row != fCurrent;
    fCurrent = row;
    fEof = eof;
    fBof = bof;
    // The flags are set before observers are told, so they see the new position whole. Reaching
    // the end while staying on the same row sends no event.
    if (moved) Notify([this](TDataSetObserver &o) { o.CurrentRowChanged(*this, fCurrent); });
}

void TDataSet::First()
{
    CheckBrowseMode();
    Fire(BeforeScroll);
    MoveTo(fRows.Empty() ? -1 : 0, fRows.Empty(), true);
    Fire(AfterScroll);
}

void TDataSet::Last()
{
    CheckBrowseMode();
    Fire(BeforeScroll);
    // Reads the rest of the result. If it is empty, Count() - 1 gives -1, the value for no current
    // row.
    FetchAll();
    MoveTo(fRows.Count() - 1, true, fRows.Empty());
    Fire(AfterScroll);
}

void TDataSet::Next()
{
    CheckBrowseMode();
    if (fEof) return;
    Fire(BeforeScroll);
    // The end is found only by stepping past the last row. With three rows, Next on row 2 stays
    // there and sets fEof, so a loop that runs until the end still handles the last record.
    if (EnsureRow(fCurrent + 1))
        MoveTo(fCurrent + 1, false, false);
    else
        MoveTo(fCurrent, true, false);
    Fire(AfterScroll);
}

void TDataSet::Prior()
{
    CheckBrowseMode();
    if (fBof) return;
    Fire(BeforeScroll);
    if (fCurrent > 0)
        MoveTo(fCurrent - 1, false, false);
    else
        MoveTo(fCurrent, fRows.Empty(), true);
    Fire(AfterScroll);
}

void TDataSet::SetRecNo(int recNo)
{
    CheckBrowseMode();
    // recNo counts from 1 and rows from 0. A record not read yet is fetched here, before any
    // scroll event fires.
    if (recNo < 1 || !EnsureRow(recNo - 1)) Error(QStringLiteral("Registro %1 não existe").arg(recNo));
    Fire(BeforeScroll);
    MoveTo(recNo - 1, false, false);
    Fire(AfterScroll);
}

bool TDataSet::Matches(int row, const std::vector<TField *> &fields, const QList<Variant> &values, TLocateOptions options) const
{
    for (size_t i = 0; i < fields.size(); ++i) {
        const TField &f = *fields[i];
        const Variant have = fRows.Value(row, f.Index());
        // Converted to the field's storage form so that both sides compare as the same kind. The
        // NULL test below looks at the converted value.
        const Variant want = values[int(i)].isNull() ? Variant() : f.ToStorage(values[int(i)]);
        if (want.isNull() || have.isNull()) {
            if (want.isNull() != have.isNull()) return false;
            continue;
        }
        if (IsTextType(f.DataType())) {
            const Qt::CaseSensitivity cs = options & loCaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
            const QString h = have.toString(), w = want.toString();
            // With loPartialKey "Sil" finds "Silva". The option affects text fields only; other
            // types compare in full.
            if (options & loPartialKey ? !h.startsWith(w, cs) : h.compare(w, cs) != 0) return false;
        } else if (Compare(have, want, false) != 0) {
            return false;
        }
    }
    return true;
}

bool TDataSet::Locate(const QString &keyFields, const Variant &keyValue, TLocateOptions options)
{
    return Locate(keyFields, QList<Variant>{keyValue}, options);
}

bool TDataSet::Locate(const QString &keyFields, const QList<Variant> &keyValues, TLocateOptions options)
{
    CheckBrowseMode();
    std::vector<TField *> fields;
    for (const QString &name : keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        fields.push_back(&FieldByName(name.trimmed()));
    // Each field needs its own value, because Matches indexes both lists together; an empty field
    // list is refused too.
    if (fields.empty() || int(fields.size()) != keyValues.size())
        Error(QStringLiteral("Locate: %1 campo(s) e %2 valor(es)").arg(fields.size()).arg(keyValues.size()));
    // Searches from the first row wherever the cursor stands and fetches only as far as the match.
    // Without a match the cursor stays put, though the whole result has been read.
    for (int row = 0; EnsureRow(row); ++row) {
        if (Matches(row, fields, keyValues, options)) {
            Fire(BeforeScroll);
            MoveTo(row, false, false);
            Fire(AfterScroll);
            return true;
        }
    }
    return false;
}

// ---- editing --------------------------------------------------------------------------------

void TDataSet::CheckBrowseMode()
{
    CheckActive();
    if (fState == dsEdit || fState == dsInsert) {
        // An untouched insert disappears here without reaching DoPost. If Post throws, the
        // caller's move does not take place and the edit stays open.
        if (fModified)
            Post();
        else
            Cancel();
    }
}

void TDataSet::StartInsert(int position)
{
    Notify([&](TDataSetObserver &o) { o.RowsAboutToBeInserted(*this, position, position); });
    // An empty row holds the place while the values live in fBuffer; Post overwrites it and Cancel
    // erases it.
    fRows.Insert(position, TRow(fFields.Count()));
    RowsMoved();
    Notify([&](TDataSetObserver &o) { o.RowsInserted(*this, position, position); });
    fBuffer.assign(fFields.Count(), Variant());
    fAssigned.assign(fFields.Count(), false);
    fModified = false;
    fEditRow = position;
    MoveTo(position, false, false);
    // Must come before OnNewRecord, whose handler sets defaults through SetFieldValue, and that
    // refuses writes outside edit and insert.
    SetState(dsInsert);
    Fire(OnNewRecord);
    fModified = false;  // defaults alone do not make a record worth posting when the cursor moves
    CalculateBuffer();
    Fire(AfterInsert);
    Fire(AfterScroll);
}

void TDataSet::Insert()
{
    CheckBrowseMode();
    Fire(BeforeInsert);
    Fire(BeforeScroll);
    // The new row takes the cursor's place: inserting at row 2 pushes the old row 2 to 3.
    StartInsert(fCurrent < 0 ? 0 : fCurrent);
}

void TDataSet::Append()
{
    CheckBrowseMode();
    Fire(BeforeInsert);
    Fire(BeforeScroll);
    // Without this, rows fetched later would land after the new record and it would no longer be
    // the last.
    FetchAll();
    StartInsert(fRows.Count());
}

void TDataSet::Edit()
{
    CheckActive();
    if (fState == dsEdit || fState == dsInsert) return;
    // There is no record to change, so editing an empty data set starts a new one.
    if (fRows.Empty()) {
        Insert();
        return;
    }
    Fire(BeforeEdit);
    fBuffer = fRows.Row(fCurrent);
    fAssigned.assign(fFields.Count(), false);
    fModified = false;
    fEditRow = fCurrent;
    SetState(dsEdit);
    Fire(AfterEdit);
}

void TDataSet::Post()
{
    CheckActive();
    if (fState != dsEdit && fState != dsInsert) return;
    Fire(BeforePost);
    // Each retry repeats the required-field check as well as DoPost, so a handler can repair the
    // values and ask for daRetry. BeforePost is not fired again.
    for (;;) {
        try {
            for (TField *f : fFields)
                if (f->fKind == fkData && f->fRequired && fBuffer[f->fIndex].isNull())
                    Error(QStringLiteral("O campo '%1' precisa de um valor").arg(f->GetDisplayLabel()));
            const TRow old = fState == dsInsert ? TRow() : fRows.Row(fEditRow);
            // A null old row tells DoPost that this is an insert. The buffer is passed so that it
            // can be changed, and what DoPost leaves there is what gets stored.
            DoPost(fState == dsInsert ? nullptr : &old, fBuffer, fAssigned);
            break;
        } catch (const EAbort &) {
            // A deliberate abort goes straight to the caller without being offered to OnPostError.
            throw;
        } catch (const Exception &e) {
            TDataAction action = daFail;
            if (OnPostError) OnPostError(*this, e, action);
            if (action == daRetry) continue;
            if (action == daAbort) throw EAbort();
            // The state and the buffer are untouched at this point, so after a failure the user
            // can correct the record and post again.
            throw;
        }
    }
    const int row = fEditRow;
    fRows.Set(row, fBuffer);
    RowsMoved();
    fBuffer.clear();
    fModified = false;
    fEditRow = -1;
    SetState(dsBrowse);
    // Done after the return to browse state, on the stored row, so the calculated fields reflect
    // any value DoPost changed.
    if (HasCalcFields()) Calculate(row);
    Notify([this, row](TDataSetObserver &o) { o.RowChanged(*this, row); });
    if (!fIndexFieldNames.isEmpty()) ApplySort();
    Fire(AfterPost);
}

void TDataSet::Cancel()
{
    CheckActive();
    if (fState != dsEdit && fState != dsInsert) return;
    Fire(BeforeCancel);
    const int row = fEditRow;
    const bool inserting = fState == dsInsert;
    fBuffer.clear();
    fModified = false;
    fEditRow = -1;
    SetState(dsBrowse);
    if (inserting) {
        Notify([&](TDataSetObserver &o) { o.RowAboutToBeRemoved(*this, row); });
        fRows.Erase(row);
        RowsMoved();
        // No row is current until the cursor moves: an observer told of the removal reads no
        // record rather than the one just erased. The move then tells of the row under the cursor.
        fCurrent = -2;
        Notify([&](TDataSetObserver &o) { o.RowRemoved(*this, row); });
        const int current = fRows.Empty() ? -1 : std::min(row, fRows.Count() - 1);
        // Coming from -2, every target differs, so observers hear of the new row even when it has
        // the same number or is -1. Cancelling an append at row 4 with four rows left goes to
        // min(4, 3) = 3.
        MoveTo(current, fRows.Empty(), fRows.Empty());
    } else {
        Notify([&](TDataSetObserver &o) { o.RowChanged(*this, row); });
    }
    Fire(AfterCancel);
}

void TDataSet::Delete()
{
    CheckActive();
    if (fState == dsInsert) {
        // A record still being inserted exists only here, so dropping it calls neither DoDelete
        // nor the delete events.
        Cancel();
        return;
    }
    if (fState == dsEdit) Cancel();
    if (fRows.Empty()) Error(QStringLiteral("Não há registro para apagar"));
    Fire(BeforeDelete);
    const int row = fCurrent;
    // Comes before any change in memory: if it throws, the row and the cursor stay as they were.
    DoDelete(fRows.Row(row));
    Notify([&](TDataSetObserver &o) { o.RowAboutToBeRemoved(*this, row); });
    fRows.Erase(row);
    RowsMoved();
    fCurrent = -2;  // as in Cancel: no record is read while the removal is told
    Notify([&](TDataSetObserver &o) { o.RowRemoved(*this, row); });
    // The cursor goes to the record that followed, or to the new last one.
    const bool more = EnsureRow(row);
    // After the erase the next record has the same number, fetched if need be. Deleting row 9 of
    // 10 finds none there, so the cursor goes to 8 with fEof set.
    MoveTo(more ? row : fRows.Count() - 1, !more, fRows.Empty());
    Fire(AfterDelete);
    Fire(AfterScroll);
}

// The base accepts every edit as it is, which leaves the change in memory only.
void TDataSet::DoPost(const TRow *, TRow &, const std::vector<bool> &) {}

void TDataSet::DoDelete(const TRow &) {}

// ---- sorting and grids ----------------------------------------------------------------------

void TDataSet::SetIndexFieldNames(const QString &names)
{
    if (Active()) CheckBrowseMode();
    fIndexFieldNames = names;
    // On a closed data set the names wait for Open. Clearing them keeps the rows in their present
    // order.
    if (!Active() || names.isEmpty()) return;
    FetchAll();
    ApplySort();
}

void TDataSet::ApplySort()
{
    std::vector<TSortKey> keys;
    for (const QString &part : fIndexFieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Each part is a name with optional letters after a colon: "NOME:DN;ID" sorts by NOME
        // descending and without regard to case, then by ID ascending.
        const QStringList bits = part.split(QLatin1Char(':'));
        const QString options = bits.size() > 1 ? bits[1].toUpper() : QString();
        keys.push_back({FieldByName(bits[0].trimmed()).Index(), options.contains(QLatin1Char('D')),
                        options.contains(QLatin1Char('N'))});
    }
    // The keys of every row, unpacked once for the sort.
    std::vector<TRow> values(std::size_t(fRows.Count()));
    for (int r = 0; r < fRows.Count(); ++r)
        for (const TSortKey &k : keys) values[std::size_t(r)].push_back(fRows.Value(r, k.field));
    // order[i] is the old number of the row that goes to place i.
    std::vector<int> order(std::size_t(fRows.Count()));
    std::iota(order.begin(), order.end(), 0);
    // Stable, so records with equal keys keep their present order. Descending turns the whole
    // comparison round, which puts NULL last.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const int c = Compare(values[std::size_t(a)][i], values[std::size_t(b)][i], keys[i].ignoreCase);
            if (c != 0) return keys[i].descending ? c > 0 : c < 0;
        }
        return false;
    });
    // The numbers are still ascending only when nothing moved; then observers are spared a reset.
    if (std::is_sorted(order.begin(), order.end())) return;
    Notify([this](TDataSetObserver &o) { o.DataSetAboutToReset(*this); });
    // The cursor follows its record: with order 2, 0, 1 and the cursor on row 0, it moves to 1.
    int current = -1;
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == fCurrent) current = int(i);
    fRows.Permute(order);
    RowsMoved();
    fCurrent = current;
    Notify([this](TDataSetObserver &o) { o.DataSetReset(*this); });
}

Variant TDataSet::RowValue(int row, int fieldIndex) const
{
    // The row under edit is shown from the buffer, as fRows still holds its old values, or an
    // empty row for an insert.
    if ((fState == dsEdit || fState == dsInsert) && row == fEditRow) return fBuffer.at(fieldIndex);
    return fRows.Value(row, fieldIndex);
}
