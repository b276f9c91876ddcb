/*
 * Presents a Dataset as a table model and keeps grids and widget mappers on its current record.
 * The dataset's signals come in through the constructor and leave as dataChanged, a model reset or
 * linhaAtualMudou, which the mapper and the grid follow. In the other direction, setData writes to
 * the current record and a row picked in the grid moves the dataset. m_colunas translates model
 * columns to field numbers, with -1 for a name the dataset does not have.
 */
#include "ModeloDataset.h"
#include "Grade.h"

#include "Dataset.h"

#include <QDataWidgetMapper>
#include <QDate>
#include <QItemSelectionModel>
#include <QMetaProperty>
#include <QTableView>
#include <QWidget>

// ds must not be null here. Later uses test m_ds, a QPointer that becomes null when the dataset is
// destroyed.
ModeloDataset::ModeloDataset(Dataset *ds, const QStringList &campos, QObject *pai)
    : QAbstractTableModel(pai), m_ds(ds), m_campos(campos)
{
    montaColunas();
    m_linhas = rowCount();
    m_nCampos = ds->FieldCount();
    connect(ds, &Dataset::dadosMudaram, this, &ModeloDataset::recarrega);
    connect(ds, &Dataset::estadoMudou, this, &ModeloDataset::recarrega);
    connect(ds, &Dataset::registroMudou, this, [this] { emit linhaAtualMudou(linhaDoRegistro()); });
    // The signal carries a field number, not a model column. A field outside the column list gives
    // -1 and is ignored.
    connect(ds, &Dataset::campoMudou, this, [this](int col) {
        const int c = m_colunas.indexOf(col);
        const int l = linhaDoRegistro();
        if (c >= 0 && l >= 0)
            emit dataChanged(index(l, c), index(l, c));
    });
}

void ModeloDataset::montaColunas()
{
    m_colunas.clear();
    if (!m_ds)
        return;
    const QStringList nomes = m_ds->nomesCampos();
    if (m_campos.isEmpty()) {
        for (int i = 0; i < nomes.size(); ++i)
            m_colunas << i;
    } else {
        // A name that is not found still takes a column, so positions keep matching m_campos and
        // m_titulos. With the fields Codigo, Descricao and Turno, the list {"turno", "X"} gives
        // {2, -1}; column 1 then shows nothing and refuses edits.
        for (const QString &c : std::as_const(m_campos)) {
            int i = -1;
            for (int j = 0; j < nomes.size() && i < 0; ++j)
                if (nomes[j].compare(c, Qt::CaseInsensitive) == 0)
                    i = j;
            m_colunas << i;
        }
    }
}

void ModeloDataset::recarrega()
{
    // Same rows and columns (an edit started or saved in place): the view reads again
    // what it shows and keeps its scroll and selection; otherwise a full reset.
    const int linhas = rowCount();
    const int colunas = int(m_colunas.size());
    // m_linhas > 0 is required because an empty table has no cells for dataChanged to name.
    // Starting an insertion in a table of 5 records makes rowCount 6, which differs from m_linhas
    // and leads to the reset.
    const bool mesmaForma = m_ds && m_ds->Active() && linhas == m_linhas && m_linhas > 0
                            && m_nCampos == m_ds->FieldCount();
    if (mesmaForma) {
        emit dataChanged(index(0, 0), index(linhas - 1, qMax(0, colunas - 1)));
    } else {
        beginResetModel();
        montaColunas();
        m_linhas = rowCount();
        m_nCampos = m_ds ? m_ds->FieldCount() : 0;
        endResetModel();
    }
    // Sent after the model has its new shape, so that listeners can check the row against
    // rowCount.
    emit linhaAtualMudou(linhaDoRegistro());
}

// The model row of the current record, or -1 when the dataset is missing or closed. During an
// insertion it is the row of the new record, which RecordCount does not include.
int ModeloDataset::linhaDoRegistro() const
{
    if (!m_ds || !m_ds->Active())
        return -1;
    if (m_ds->State() == Dataset::Inserindo)
        return m_ds->linhaInsercao();
    return m_ds->linhaAtual();
}

int ModeloDataset::coluna(const QString &campo) const
{
    if (!m_ds)
        return -1;
    const QStringList nomes = m_ds->nomesCampos();
    for (int i = 0; i < m_colunas.size(); ++i)
        if (m_colunas[i] >= 0 && nomes.value(m_colunas[i]).compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int ModeloDataset::rowCount(const QModelIndex &pai) const
{
    // A table has no child rows, so a valid parent gives 0.
    if (pai.isValid() || !m_ds || !m_ds->Active())
        return 0;
    return m_ds->RecordCount() + (m_ds->State() == Dataset::Inserindo ? 1 : 0);
}

int ModeloDataset::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_colunas.size());
}

QVariant ModeloDataset::data(const QModelIndex &indice, int papel) const
{
    if (!m_ds || !indice.isValid() || (papel != Qt::DisplayRole && papel != Qt::EditRole))
        return {};
    const int col = m_colunas.value(indice.column(), -1);
    if (col < 0)
        return {};
    const QVariant v = m_ds->valorEm(indice.row(), col);
    if (papel == Qt::DisplayRole) {
        if (!v.isValid() || v.isNull())
            return QString();
        if (v.metaType().id() == QMetaType::QDate)
            return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    }
    return v;
}

// Writes one value to the current record and returns false when it is refused. The steps go in
// order: reach the row, skip an unchanged value, enter editing, turn empty input into null, then
// set the field.
bool ModeloDataset::setData(const QModelIndex &indice, const QVariant &valor, int papel)
{
    if (!m_ds || !indice.isValid() || papel != Qt::EditRole || !m_editavel)
        return false;
    const int col = m_colunas.value(indice.column(), -1);
    if (col < 0 || m_ds->tipoCampo(col) != Dataset::TipoCampo::Dados)
        return false;
    // A cell of another row is reached by moving the dataset first, and only in browse state;
    // during an edit or insertion the write is refused, so the pending record is not left behind.
    if (indice.row() != linhaDoRegistro()) {
        if (m_ds->State() != Dataset::Navegando)
            return false;
        vaiPara(indice.row());
    }
    if (m_ds->State() == Dataset::Navegando) {
        // unchanged value: the mapper submits every mapped widget
        const QVariant atual = m_ds->valorEm(indice.row(), col);
        // Compared as text, so "5" from a line edit equals a stored number 5. Returning true
        // without calling Edit keeps a submit with no changes from putting the record into
        // editing.
        if (atual.toString() == valor.toString() && atual.isValid() == (valor.isValid() && !valor.toString().isEmpty()))
            return true;
        if (!m_ds->Edit())
            return false;
    }
    QVariant v = valor;
    // Clearing the text of a number or date field stores null, while a text field keeps the empty
    // string.
    if (v.metaType().id() == QMetaType::QString && v.toString().isEmpty()
        && m_ds->Fields(col).tipo().id() != QMetaType::QString)
        v = QVariant();
    // an empty date edit gives an invalid date: the field is null
    if (v.metaType().id() == QMetaType::QDate && !v.toDate().isValid())
        v = QVariant();
    return m_ds->setValorCampo(col, v);
}

QVariant ModeloDataset::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (papel != Qt::DisplayRole)
        return {};
    if (o == Qt::Vertical)
        return secao + 1;
    // Titles go by position, and columns beyond the end of the list show their field name.
    if (secao < m_titulos.size())
        return m_titulos[secao];
    const int col = m_colunas.value(secao, -1);
    return col >= 0 && m_ds ? m_ds->nomesCampos().value(col) : QString();
}

Qt::ItemFlags ModeloDataset::flags(const QModelIndex &indice) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    const int col = m_colunas.value(indice.column(), -1);
    // Repeats the conditions of setData that do not depend on the record's state, so the grid
    // opens no editor on a cell that would refuse the value.
    if (m_editavel && m_ds && !m_ds->somenteLeitura() && col >= 0
        && m_ds->tipoCampo(col) == Dataset::TipoCampo::Dados)
        f |= Qt::ItemIsEditable;
    return f;
}

void ModeloDataset::vaiPara(int linha)
{
    if (m_ds && m_ds->Active() && linha >= 0 && linha != linhaDoRegistro())
        m_ds->setRecNo(linha + 1);
}

// Add the mappings before this call, since it fills the widgets at once. With ManualSubmit, typed
// values reach setData only when the mapper's submit is called.
void ModeloDataset::ligaMapeador(QDataWidgetMapper *mapa)
{
    mapa->setModel(this);
    mapa->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    posicionaMapeador(mapa);
    connect(this, &ModeloDataset::linhaAtualMudou, mapa, [this, mapa] { posicionaMapeador(mapa); });
    connect(this, &QAbstractItemModel::modelReset, mapa, [this, mapa] { posicionaMapeador(mapa); });
}

void ModeloDataset::posicionaMapeador(QDataWidgetMapper *mapa) const
{
    const int l = linhaDoRegistro();
    if (l >= 0 && l < rowCount()) {
        mapa->setCurrentIndex(l);
        return;
    }
    // no record: every mapped widget gets the empty value of its property
    for (int c = 0; c < columnCount(); ++c) {
        QWidget *w = mapa->mappedWidgetAt(c);
        if (!w)
            continue;
        QByteArray nome = mapa->mappedPropertyName(w);
        // A mapping made without a property name uses the widget's USER property, as the mapper
        // itself does.
        if (nome.isEmpty())
            nome = w->metaObject()->userProperty().name();
        const int i = w->metaObject()->indexOfProperty(nome.constData());
        if (i < 0)
            continue;
        const QMetaType tipo = w->metaObject()->property(i).metaType();
        // QVariant(tipo) holds the default value of that type, an empty string for a QLineEdit's
        // text. A property of type QVariant gets an invalid one instead.
        w->setProperty(nome.constData(), tipo == QMetaType::fromType<QVariant>() ? QVariant() : QVariant(tipo));
    }
}

void ModeloDataset::ligaGrade(QTableView *grade, std::function<bool(int)> escolhe)
{
    // the view keeps its old selection model (and what is connected to it): it goes here
    QItemSelectionModel *antiga = grade->selectionModel();
    grade->setModel(this);
    if (antiga && antiga != grade->selectionModel())
        delete antiga;
    // Tab leaves the grid; its columns take the width of their titles and rows, at every reset
    Grade::prepara(grade, QString());
    // Both lambdas share this flag, and it has to outlive the function. selectRow sets off
    // currentRowChanged, which without the flag would be taken for a row picked by the user.
    auto sincronizando = std::make_shared<bool>(false);
    auto mostra = [this, grade, sincronizando] {
        const int l = linhaDoRegistro();
        *sincronizando = true;
        if (l >= 0 && l < rowCount())
            grade->selectRow(l);
        else
            grade->clearSelection();
        *sincronizando = false;
    };
    connect(this, &ModeloDataset::linhaAtualMudou, grade, mostra);
    // Connected after setModel, because that call gives the grid a new selection model.
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, grade,
            [this, mostra, sincronizando, escolhe](const QModelIndex &atual) {
                if (*sincronizando || !atual.isValid())
                    return;
                bool moveu = false;
                if (escolhe) {
                    // With escolhe given, moving the dataset is left to that function; vaiPara is
                    // not called here.
                    moveu = escolhe(atual.row());
                } else if (m_ds && m_ds->State() == Dataset::Navegando) {
                    vaiPara(atual.row());
                    moveu = true;
                }
                // A refused pick, or one made during an edit without escolhe, puts the selection
                // back on the current record.
                if (!moveu)
                    mostra();
            });
    // Selects the current record right away, without waiting for the first signal.
    mostra();
}
