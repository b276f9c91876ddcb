/*
 * Serves a table to Qt views from two parallel lists of rows, one as edited and one as read, and
 * finds the changed rows by comparing them instead of keeping flags. Typed text enters through
 * setData, passes the column's check and reaches mudaValor, where program writes by defineValor
 * also end, so one place pads the list, calls the subclass hook and sends the signals. Both lists
 * are indexed by the same row number, so they must keep the same length.
 */
#include "ModeloLinhas.h"

#include <QBrush>
#include <QFont>

bool ModeloLinhas::mesmoValor(const QVariant &a, const QVariant &b)
{
    // Settled before ==, so a null never matches an empty text or a zero through a conversion.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

// Compares up to the longer list, so {1} equals {1, null} and the padding added by mudaValor or
// defineLido does not by itself make a row look changed.
bool ModeloLinhas::Linha::operator==(const Linha &o) const
{
    if (!mesmoValor(chave, o.chave))
        return false;
    // a value past the end of the list is null
    for (qsizetype i = 0; i < qMax(valores.size(), o.valores.size()); ++i)
        if (!mesmoValor(valores.value(i), o.valores.value(i)))
            return false;
    return true;
}

ModeloLinhas::ModeloLinhas(const QList<Coluna> &colunas, QObject *pai) : QAbstractTableModel(pai), m_colunas(colunas) {}

void ModeloLinhas::carrega(const QList<Linha> &linhas)
{
    beginResetModel();
    // One assignment fills both lists, which gives them the same length; alterada relies on that
    // when it indexes m_lidas after checking only m_linhas.
    m_linhas = m_lidas = linhas;
    // Runs inside the reset, so what a subclass works out is ready before the views read the rows
    // again.
    linhasCarregadas();
    endResetModel();
}

QVariant ModeloLinhas::valor(int linha, int campo) const
{
    if (linha < 0 || linha >= m_linhas.size())
        return {};
    return campo == Coluna::Chave ? m_linhas[linha].chave : m_linhas[linha].valores.value(campo);
}

bool ModeloLinhas::defineValor(int linha, int campo, const QVariant &valor)
{
    // A negative field is refused because Coluna::Chave is -1: the key can be read through valor
    // but not written here. The column's editavel flag is not consulted.
    if (m_somenteLeitura || linha < 0 || linha >= m_linhas.size() || campo < 0)
        return false;
    mudaValor(linha, campo, valor);
    return true;
}

// Does no checking: callers guarantee an existing row and a field of 0 or more.
void ModeloLinhas::mudaValor(int linha, int campo, const QVariant &valor)
{
    QVariantList &valores = m_linhas[linha].valores;
    // Writing the value already held sends no signal and does not call the hook.
    if (mesmoValor(valores.value(campo), valor))
        return;
    // With one value held and campo 3, three nulls are added, so index 3 exists for the
    // assignment.
    while (valores.size() <= campo)
        valores << QVariant();
    valores[campo] = valor;
    // The hook comes before both signals, so their receivers find the subclass's derived data up
    // to date.
    linhaMudou(linha);
    emit alterado(linha);
    // calculated columns and colour rules read the whole row
    emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
}

bool ModeloLinhas::alterada(int linha) const
{
    if (linha < 0 || linha >= m_linhas.size())
        return false;
    return !(m_linhas[linha] == m_lidas[linha]);
}

// The result is a separate list, so calling confirma while looping over it does not disturb the
// loop.
QList<int> ModeloLinhas::alteradas() const
{
    QList<int> r;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (alterada(i))
            r << i;
    return r;
}

bool ModeloLinhas::temAlteracoes() const
{
    for (int i = 0; i < m_linhas.size(); ++i)
        if (alterada(i))
            return true;
    return false;
}

// Sends no signal, though it can turn an unchanged row into a changed one or the reverse.
void ModeloLinhas::defineLido(int linha, int campo, const QVariant &valor)
{
    if (linha < 0 || linha >= m_lidas.size() || campo < 0)
        return;
    QVariantList &valores = m_lidas[linha].valores;
    while (valores.size() <= campo)
        valores << QVariant();
    valores[campo] = valor;
}

void ModeloLinhas::confirma(int linha)
{
    if (linha >= 0 && linha < m_linhas.size())
        m_lidas[linha] = m_linhas[linha];
}

void ModeloLinhas::confirmaTodas() { m_lidas = m_linhas; }

// The key and calculated columns stay closed even when their editavel flag is set.
bool ModeloLinhas::editavel(int coluna) const
{
    if (m_somenteLeitura || coluna < 0 || coluna >= m_colunas.size())
        return false;
    const Coluna &c = m_colunas[coluna];
    return c.editavel && c.tipo != Coluna::Calculada && c.campo != Coluna::Chave;
}

// Needs the exact title; the first of two equal titles wins. The -1 for no match can go straight
// to editavel, which answers false.
int ModeloLinhas::colunaDe(const QString &titulo) const
{
    for (int i = 0; i < m_colunas.size(); ++i)
        if (m_colunas[i].titulo == titulo)
            return i;
    return -1;
}

int ModeloLinhas::rowCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : int(m_linhas.size()); }

int ModeloLinhas::columnCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : int(m_colunas.size()); }

QVariant ModeloLinhas::valorDaCelula(int linha, const Coluna &c) const
{
    // Worked out again at each request, with nothing cached; a calculated column without a
    // function gives null.
    if (c.tipo == Coluna::Calculada)
        return c.calcula ? c.calcula(*this, linha) : QVariant();
    return valor(linha, c.campo);
}

QVariant ModeloLinhas::data(const QModelIndex &i, int papel) const
{
    // Past this check the row and column are in range, so the lookups below need no tests of their
    // own.
    if (!checkIndex(i, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Coluna &c = m_colunas[i.column()];
    switch (papel) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const QVariant v = valorDaCelula(i.row(), c);
        // Without edicao the editor falls through to the displayed text. Both functions also
        // receive null values and must cope with them.
        if (papel == Qt::EditRole && c.edicao)
            return c.edicao(v);
        if (c.mostra)
            return c.mostra(v);
        return v.isNull() ? QString() : v.toString();
    }
    case PapelValor: return valorDaCelula(i.row(), c);
    case PapelTipo: return int(c.tipo);
    case PapelTamanho: return c.tipo == Coluna::Caractere ? 1 : c.tamanho;
    case Qt::TextAlignmentRole:
        if (c.alinhamento)
            return int(c.alinhamento);
        if (c.tipo == Coluna::Numero || c.tipo == Coluna::Calculada)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::BackgroundRole: {
        QColor cor = c.corFundo ? c.corFundo(valorDaCelula(i.row(), c), i.row()) : QColor();
        if (!cor.isValid())
            cor = c.fundo;
        // An empty QVariant leaves the choice of background to the view.
        return cor.isValid() ? QVariant(QBrush(cor)) : QVariant();
    }
    case Qt::ForegroundRole:
        if (c.corTexto) {
            const QColor cor = c.corTexto(valorDaCelula(i.row(), c), i.row());
            if (cor.isValid())
                return QBrush(cor);
        }
        return {};
    case Qt::FontRole:
        if (c.negrito) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default: return {};
    }
}

ModeloLinhas::ValorDigitado ModeloLinhas::confereTexto(const Coluna &c, const QString &texto) const
{
    // A column's own check replaces the default one whole, including the length limit and the
    // upper-casing.
    if (c.confere)
        return c.confere(texto);
    switch (c.tipo) {
    case Coluna::Caractere:
        if (texto.size() > 1)
            return ValorDigitado::recusa(QStringLiteral("Digite um só caractere."));
        return ValorDigitado::aceita(texto.toUpper());
    case Coluna::Numero: {
        QString t = texto.trimmed();
        // An emptied number cell becomes null, not zero.
        if (t.isEmpty())
            return ValorDigitado::aceita(QVariant());
        // "7,5" is read as 7.5, while "1.234,5" turns into "1.234.5" and is refused, so thousands
        // separators are not accepted.
        t.replace(u',', u'.');
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!ok)
            return ValorDigitado::recusa(
                QStringLiteral("Valor inválido: \"%1\". Digite apenas números, com \",\" ou \".\" antes dos décimos.")
                    .arg(texto.trimmed()));
        return ValorDigitado::aceita(v);
    }
    default:
        // A tamanho of 0 means no limit.
        if (c.tamanho > 0 && texto.size() > c.tamanho)
            return ValorDigitado::recusa(QStringLiteral("O texto pode ter no máximo %1 caracteres.").arg(c.tamanho));
        return ValorDigitado::aceita(texto);
    }
}

bool ModeloLinhas::setData(const QModelIndex &i, const QVariant &valor, int papel)
{
    if (!checkIndex(i, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || !editavel(i.column()))
        return false;
    const Coluna &c = m_colunas[i.column()];
    // Stores the value as given, without confereTexto, but only in a column that editavel allows.
    if (papel == PapelValor) {
        mudaValor(i.row(), c.campo, valor);
        return true;
    }
    if (papel != Qt::EditRole)
        return false;
    const ValorDigitado r = confereTexto(c, valor.toString());
    if (!r.aceito) {
        emit recusado(r.mensagem);
        return false;
    }
    mudaValor(i.row(), c.campo, r.valor);
    return true;
}

QVariant ModeloLinhas::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < m_colunas.size())
        return m_colunas[secao].titulo;
    return QAbstractTableModel::headerData(secao, o, papel);
}

Qt::ItemFlags ModeloLinhas::flags(const QModelIndex &i) const
{
    if (!i.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editavel(i.column()))
        f |= Qt::ItemIsEditable;
    return f;
}
