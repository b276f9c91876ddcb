/*
 * Implements a cursor over rows with calculated fields, editing and row locks. Dataset keeps the
 * state, the position and the edit buffer, while its subclasses supply the rows: Tabela loads
 * windows of a table on demand, ConsultaSql holds a whole result and TabelaMemoria holds rows
 * without a server. Edit locks the stored row and copies it to m_buffer, field writes change that
 * buffer, Post writes it and commits, and Cancel rolls back. After a write, aposGravar or
 * aposExcluir brings the rows held up to date before the signals go out. Counters, lock numbers
 * and table metadata are shared by the whole process.
 */
#include "Dataset.h"

#include "Banco.h"
#include "Comando.h"
#include "Conexao.h"
#include "Transacao.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>

namespace {

// Totals of statements and rows for the whole process, atomic so that they can be added to without
// a mutex.
std::atomic<qint64> g_consultas{0};
std::atomic<qint64> g_linhas{0};

// Numbers of the lock connections in use ("<conexao>_edicao<n>"), per connection name.
QMutex g_mutexTravas;
QHash<QString, QSet<int>> g_travasEmUso;

// Takes the lowest free number, so the companion connections already open under those names are
// used again: with 1 and 3 in use it gives 2. The mutex covers both the search and the insertion,
// so two datasets cannot get the same number.
int reservaTrava(const QString &conexao)
{
    QMutexLocker l(&g_mutexTravas);
    QSet<int> &usadas = g_travasEmUso[conexao];
    int n = 1;
    while (usadas.contains(n))
        ++n;
    usadas.insert(n);
    return n;
}

// Call it after the transaction on that connection has ended, since the number can be taken by
// another dataset at once.
void devolveTrava(const QString &conexao, int n)
{
    QMutexLocker l(&g_mutexTravas);
    g_travasEmUso[conexao].remove(n);
}

// Columns and key of a table, read once per connection and database.
struct MetaTabela
{
    QList<QSqlField> campos;
    // Primary key columns in the key's order; empty for a table without one, which makes the
    // writes compare all the data columns instead.
    QStringList chave;
};
QMutex g_mutexMeta;
// Filled by metaTabela under "connection|database|table". Nothing here removes an entry, so a
// change to a table's columns is not noticed while the program runs.
QHash<QString, MetaTabela> g_meta;

// The form in which keys are matched in memory, without regard to case or outer spaces: "ab " and
// "AB" are the same key, and so are the number 7 and the text "7".
QString chaveTexto(const QVariant &v)
{
    return v.toString().trimmed().toUpper();
}

} // namespace

bool Dataset::s_somenteLeituraGeral = false;

namespace {
// A static inside a function exists from its first use, whatever the order in which the program's
// globals are built. It is empty until a handler is set, so callers test it before the call.
std::function<void(const QString &)> &avisoFalhaAbertura()
{
    static std::function<void(const QString &)> f;
    return f;
}
} // namespace

void Dataset::defineAvisoFalhaAbertura(std::function<void(const QString &)> aviso)
{
    avisoFalhaAbertura() = std::move(aviso);
}

namespace {
// Rows that could not be read after an open are reported where a failed open is, once the
// current event is done: the read may come from a view being painted.
void avisaFalhaPostada(QObject *dataset, const QString &mensagem)
{
    // The queued call is dropped if the receiver is destroyed before the event loop gets to it.
    QMetaObject::invokeMethod(
        dataset,
        [mensagem] {
            if (avisoFalhaAbertura())
                avisoFalhaAbertura()(mensagem);
        },
        Qt::QueuedConnection);
}
} // namespace

void Dataset::avisaFalhaLeitura(const QString &mensagem)
{
    // No dataset is at hand here, so the application object receives the call; without one there
    // is no event loop to deliver the message.
    if (QCoreApplication *app = QCoreApplication::instance())
        avisaFalhaPostada(app, mensagem);
}

// ---------------------------------------------------------------------------
// Campo

QString Campo::nome() const { return isValid() ? m_ds->m_colunas[m_col].nome : QString(); }
QMetaType Campo::tipo() const { return isValid() ? m_ds->m_colunas[m_col].tipo : QMetaType(); }

// Goes through linhaAtiva, so the same field reads the row being calculated, the edit buffer or
// the current row, depending on what is under way.
QVariant Campo::Value() const
{
    if (!isValid())
        return {};
    const QList<QVariant> *l = m_ds->linhaAtiva();
    return l && m_col < l->size() ? l->at(m_col) : QVariant();
}

bool Campo::IsNull() const
{
    const QVariant v = Value();
    return !v.isValid() || v.isNull();
}

QString Campo::AsString() const
{
    const QVariant v = Value();
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide the binary rounding of a double: 0.1 + 0.2 gives "0.3"
        // and not 0.30000000000000004.
        return QString::number(v.toDouble(), 'g', 15);
    default:
        return v.toString();
    }
}

// A null, or text that is not a number, reads as 0 in these conversions; use IsNull to tell it
// from a stored zero.
int Campo::AsInteger() const { return Value().toInt(); }
qint64 Campo::AsLargeInt() const { return Value().toLongLong(); }
double Campo::AsFloat() const { return Value().toDouble(); }

QDate Campo::AsDate() const
{
    const QVariant v = Value();
    if (!v.isValid() || v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QString)
        return QDate::fromString(v.toString(), QStringLiteral("dd/MM/yyyy"));
    return v.toDate();
}

// The result of setValorCampo is not passed on: a write outside an edit leaves the value as it
// was, with the message in m_erro and a warning in the log.
void Campo::setValue(const QVariant &v)
{
    if (isValid())
        m_ds->setValorCampo(m_col, v);
}

void Campo::setAsString(const QString &s)
{
    if (!isValid())
        return;
    // An emptied input means null for a number or a date, while a text field keeps the empty
    // string, which is a value of its own.
    if (s.isEmpty() && tipo().id() != QMetaType::QString)
        setValue(QVariant());
    else
        setValue(s);
}

void Campo::setAsInteger(int v) { setValue(v); }
void Campo::setAsFloat(double v) { setValue(v); }
void Campo::setAsDate(const QDate &d) { setValue(d.isValid() ? QVariant(d) : QVariant()); }
void Campo::Clear() { setValue(QVariant()); }

// An invalid date becomes a null that still carries the date type.
void Parametro::setAsDate(const QDate &d) { m_valor = d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>()); }

// ---------------------------------------------------------------------------
// LoteCalculo

QVariant LoteCalculo::valor(int i, const QString &campo) const
{
    // An unknown field gives an invalid value; the row number is not checked and must be from 0 to
    // tamanho() - 1.
    const int c = m_ds.m_indice.value(campo.toLower(), -1);
    return c < 0 ? QVariant() : m_linhas[i]->value(c);
}

// Writes straight into the row being prepared, so no edit is needed and no change signal goes out;
// an unknown field is ignored.
void LoteCalculo::define(int i, const QString &campo, const QVariant &v)
{
    const int c = m_ds.m_indice.value(campo.toLower(), -1);
    if (c >= 0)
        (*m_linhas[i])[c] = Dataset::converte(v, m_ds.m_colunas[c].tipo);
}

// Keeps the first spelling of each value in row order: "a1", "A1 " and "b" give "a1" and "b". A
// batch handler can use the list to look up related data with few statements.
QVariantList LoteCalculo::distintos(const QString &campo) const
{
    QVariantList r;
    QSet<QString> vistos;
    for (int i = 0; i < tamanho(); ++i) {
        const QVariant v = valor(i, campo);
        if (!v.isValid() || v.isNull())
            continue;
        const QString k = chaveTexto(v);
        if (!vistos.contains(k)) {
            vistos.insert(k);
            r << v;
        }
    }
    return r;
}

// ---------------------------------------------------------------------------
// Dataset

Dataset::Dataset(const QString &conexao, QObject *pai) : QObject(pai), m_conexao(conexao) {}

// An edit still open is rolled back, which frees the row on the server and returns the lock
// number.
Dataset::~Dataset()
{
    if (m_travado)
        liberaTrava(false);
}

// The false keeps Qt from opening a closed connection here; the functions that run statements deal
// with that.
QSqlDatabase Dataset::db() const { return QSqlDatabase::database(m_conexao, false); }

ContadoresDataset Dataset::contadores() { return {g_consultas.load(), g_linhas.load()}; }
void Dataset::zeraContadores()
{
    g_consultas = 0;
    g_linhas = 0;
}
void Dataset::contaLinhas(qint64 n) { g_linhas += n; }

QString Dataset::mensagemSomenteLeitura()
{
    return QStringLiteral("Usuário sem permissão para alterar registros.");
}

// A backtick inside the name is doubled, so it cannot end the quoted identifier early.
QString Dataset::citado(const QString &id)
{
    QString s = id;
    s.replace(u'`', QStringLiteral("``"));
    return u'`' + s + u'`';
}

// Brings a value to its column's type. Null of any type becomes an invalid QVariant, the form in
// which the rows of this code keep null, and a column without a known type takes the value as it
// comes.
QVariant Dataset::converte(const QVariant &v, QMetaType tipo)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (!tipo.isValid() || v.metaType() == tipo)
        return v;
    switch (tipo.id()) {
    case QMetaType::QString:
        if (v.metaType().id() == QMetaType::QDate)
            return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        return v.toString();
    case QMetaType::QDate:
        if (v.metaType().id() == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            // The day-first form is tried before the ISO one, so "05/03/2024" and "2024-03-05" are
            // the same day; text that is no date in either form, such as "31/02/2024", becomes
            // null.
            QDate d = QDate::fromString(s, QStringLiteral("dd/MM/yyyy"));
            if (!d.isValid())
                d = QDate::fromString(s, Qt::ISODate);
            return d.isValid() ? QVariant(d) : QVariant();
        }
        return v.toDate();
    case QMetaType::Double:
    case QMetaType::Float:
        if (v.metaType().id() == QMetaType::QString) {
            QString s = v.toString().trimmed();
            // A decimal comma is accepted: "1,5" is stored as 1.5. Text that is still not a number
            // becomes null.
            s.replace(u',', u'.');
            bool ok = false;
            const double d = s.toDouble(&ok);
            return ok ? QVariant(d) : QVariant();
        }
        break;
    default:
        break;
    }
    // Works on a copy, because a failed convert() changes the variant and the original value is
    // still needed below.
    QVariant c = v;
    if (c.convert(tipo))
        return c;
    // Blank text counts as null for the types left; other text that cannot be converted is
    // returned unchanged.
    if (v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty())
        return {};
    return v;
}

// Runs a statement with positional values and, on failure, leaves the server's message in m_erro;
// success does not touch m_erro. The two settings have to be made before the statement runs, and
// the precision policy makes decimal columns arrive as doubles instead of text.
bool Dataset::executa(QSqlQuery &q, const QString &sql, const QVariantList &valores)
{
    ++g_consultas;
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    QSqlError e;
    if (ExecutaReconectando(q, sql, valores, &e))
        return true;
    m_erro = MensagemBanco(e, sql, {}, db());
    return false;
}

// The column goes to m_extras and joins the dataset's columns when preparaColunas runs at the next
// open.
void Dataset::adicionaCalculado(const QString &nome, QMetaType tipo)
{
    Coluna c;
    c.nome = nome;
    c.tipo = tipo;
    c.tipoCampo = TipoCampo::Calculado;
    m_extras << c;
}

// The result column is declared as text, so calculaLinhas converts whatever type the other table
// gives.
void Dataset::adicionaLookup(const QString &nome, const QString &campoChave, const QString &tabela,
                             const QString &colunaChave, const QString &colunaResultado)
{
    Coluna c;
    c.nome = nome;
    c.tipo = QMetaType::fromType<QString>();
    c.tipoCampo = TipoCampo::Lookup;
    c.lkCampo = campoChave;
    c.lkTabela = tabela;
    c.lkChave = colunaChave;
    c.lkResultado = colunaResultado;
    m_extras << c;
}

// Data columns come first and m_extras after them, which lets the loaders copy cell i of a result
// into column i. When two columns share a name, as a join can give, the name finds the first and
// the other is reached by position only.
void Dataset::preparaColunas(const QList<Coluna> &dados)
{
    m_colunas = dados;
    m_colunas += m_extras;
    m_indice.clear();
    for (int i = 0; i < m_colunas.size(); ++i)
        if (!m_indice.contains(m_colunas[i].nome.toLower()))
            m_indice.insert(m_colunas[i].nome.toLower(), i);
}

QStringList Dataset::nomesCampos() const
{
    QStringList r;
    for (const Coluna &c : m_colunas)
        r << c.nome;
    return r;
}

Dataset::TipoCampo Dataset::tipoCampo(int col) const
{
    return col >= 0 && col < m_colunas.size() ? m_colunas[col].tipoCampo : TipoCampo::Dados;
}

Campo Dataset::FindField(const QString &nome)
{
    const int c = m_indice.value(nome.toLower(), -1);
    return c < 0 ? Campo() : Campo(this, c);
}

// An unknown name is logged and gives an invalid Campo, which reads as null and ignores writes.
Campo Dataset::FieldByName(const QString &nome)
{
    Campo c = FindField(nome);
    if (!c)
        qWarning("%s: campo '%s' não encontrado", qPrintable(objectName()), qPrintable(nome));
    return c;
}

// Fills the derived cells in three steps: lookups, then OnCalcLote for the batch, then
// OnCalcFields row by row, so each step can use the values of the one before. The caller's
// pointers must stay valid throughout, so the list that owns the rows must not grow meanwhile.
void Dataset::calculaLinhas(const QList<Linha *> &linhas)
{
    if (linhas.isEmpty())
        return;
    const int ncol = int(m_colunas.size());
    for (Linha *l : linhas)
        l->resize(ncol);

    // Lookups: one statement per (table, key column) and batch of keys.
    QHash<QString, QList<int>> grupos;
    // Lookups that share table, key column and source field are answered together: a name and a
    // city both found through the same customer code need one SELECT with two result columns.
    for (int c = 0; c < ncol; ++c)
        if (m_colunas[c].tipoCampo == TipoCampo::Lookup)
            grupos[m_colunas[c].lkTabela.toLower() + u'|' + m_colunas[c].lkChave.toLower() + u'|'
                   + m_colunas[c].lkCampo.toLower()]
                << c;
    const QString erroAntes = m_erro;
    for (auto it = grupos.cbegin(); it != grupos.cend(); ++it) {
        const QList<int> &cols = it.value();
        const Coluna &c0 = m_colunas[cols.first()];
        // Without its source field in the result, the lookup has no key to search for and its
        // cells are left alone.
        const int origem = m_indice.value(c0.lkCampo.toLower(), -1);
        if (origem < 0)
            continue;
        QVariantList chaves;
        QSet<QString> vistos;
        for (Linha *l : linhas) {
            const QVariant v = l->value(origem);
            if (!v.isValid() || v.isNull())
                continue;
            if (!vistos.contains(chaveTexto(v))) {
                vistos.insert(chaveTexto(v));
                chaves << v;
            }
        }
        QString selecao = citado(c0.lkChave);
        for (int c : cols)
            selecao += u',' + citado(m_colunas[c].lkResultado);
        QHash<QString, QVariantList> achados;
        // Rounds up to the number of statements: with batches of 100, 250 keys count as 3 and no
        // keys as 0.
        g_consultas += (chaves.size() + TamanhoLoteIn - 1) / TamanhoLoteIn;
        LeEmLotes(db(),
                  QStringLiteral("SELECT ") + selecao + QStringLiteral(" FROM ") + citado(c0.lkTabela)
                      + QStringLiteral(" WHERE ") + citado(c0.lkChave) + QStringLiteral(" IN ({lista})"),
                  chaves, [&](const QSqlQuery &q) {
                      // Column 0 is the key and column i + 1 the result for cols[i], the order in
                      // which selecao was built.
                      const QString k = chaveTexto(q.value(0));
                      // When the other table has several rows for one key, the first one received
                      // is used.
                      if (achados.contains(k))
                          return;
                      QVariantList vs;
                      for (int i = 0; i < cols.size(); ++i)
                          vs << q.value(i + 1);
                      achados.insert(k, vs);
                  });
        // The cells are written for unmatched keys too, so a lookup shows null and not the text of
        // an earlier key.
        for (Linha *l : linhas) {
            const QVariantList vs = achados.value(chaveTexto(l->value(origem)));
            for (int i = 0; i < cols.size(); ++i)
                (*l)[cols[i]] = vs.isEmpty() ? QVariant() : converte(vs[i], m_colunas[cols[i]].tipo);
        }
    }
    m_erro = erroAntes;   // calculations never fail the read

    if (OnCalcLote) {
        LoteCalculo lote(*this, linhas);
        OnCalcLote(*this, lote);
    }
    if (OnCalcFields) {
        for (Linha *l : linhas) {
            // While this is set, Campo reads and writes go to this row, so one handler serves
            // loading, editing and saving. It must be null again afterwards, or later reads would
            // follow a pointer to a row that may be gone.
            m_linhaCalc = l;
            OnCalcFields(*this);
        }
        m_linhaCalc = nullptr;
    }
}

// The row being calculated comes before the edit buffer, because a calculation can run in the
// middle of an edit. The const_cast only fits the return type: setValorCampo refuses to write to a
// row that is neither being calculated nor edited.
Dataset::Linha *Dataset::linhaAtiva()
{
    if (m_linhaCalc)
        return m_linhaCalc;
    if (m_estado == Editando || m_estado == Inserindo)
        return &m_buffer;
    return const_cast<Linha *>(linhaCorrente());
}

// May run a statement: in Tabela, linhaEm loads the window that holds the position.
const Dataset::Linha *Dataset::linhaCorrente()
{
    if (m_estado == Inativo)
        return nullptr;
    return linhaEm(m_pos);
}

// Takes one of three ways: during a calculation the value goes to that row with no signal and no
// modified mark; outside an edit it is refused; in an edit it goes to m_buffer, and a real change
// is marked and announced.
bool Dataset::setValorCampo(int coluna, const QVariant &v)
{
    if (coluna < 0 || coluna >= m_colunas.size())
        return false;
    if (m_linhaCalc) {
        (*m_linhaCalc)[coluna] = converte(v, m_colunas[coluna].tipo);
        return true;
    }
    if (m_estado != Editando && m_estado != Inserindo) {
        m_erro = QStringLiteral("O registro não está em edição.");
        qWarning("%s: campo '%s' alterado fora de edição", qPrintable(objectName()),
                 qPrintable(m_colunas[coluna].nome));
        return false;
    }
    const QVariant novo = converte(v, m_colunas[coluna].tipo);
    // Compared after conversion, so typing "10" over a stored 10 changes nothing. Going between
    // null and a value counts as a change even where ValorMudou reports none.
    if (!ValorMudou(m_buffer.value(coluna), novo) && m_buffer.value(coluna).isValid() == novo.isValid())
        return true;
    m_buffer[coluna] = novo;
    m_modificado = true;
    // Calculated columns are left out, since they do not feed the calculation. Lookups and
    // OnCalcLote are not run here; they follow when the saved row is loaded or stored.
    if (OnCalcFields && m_colunas[coluna].tipoCampo == TipoCampo::Dados) {
        m_linhaCalc = &m_buffer;
        OnCalcFields(*this);
        m_linhaCalc = nullptr;
    }
    // Sent after the recalculation, so a listener that reads the calculated fields gets the new
    // values.
    emit campoMudou(coluna);
    return true;
}

// Opening an open dataset succeeds without reading again. abreFonte runs while the state is still
// Inativo, and the state changes only once the source is ready, so a failed open leaves the
// dataset closed.
bool Dataset::Open()
{
    if (m_estado != Inativo)
        return true;
    m_erro.clear();
    m_leituraFalhou = false;
    if (!abreFonte()) {
        m_leituraFalhou = true;
        if (avisoFalhaAbertura())
            avisoFalhaAbertura()(m_erro);
        return false;
    }
    m_estado = Navegando;
    m_pos = 0;
    m_bof = true;
    // Whether a first row exists is left for Eof() to find out, so this step costs no statement.
    m_eofPendente = true;
    emit estadoMudou();
    emit dadosMudaram();
    aposRolar();
    return true;
}

void Dataset::Close()
{
    if (m_estado == Inativo)
        return;
    // Cancelled before the rows are dropped, so the row lock does not outlive the open dataset.
    if (m_estado == Editando || m_estado == Inserindo)
        Cancel();
    esqueceLinhas();
    fechaFonte();
    m_estado = Inativo;
    m_pos = 0;
    // A closed dataset is at both ends, which ends any loop over it.
    m_eof = m_bof = true;
    m_eofPendente = false;
    emit estadoMudou();
    emit dadosMudaram();
}

// Reads the source again and goes back to the same record. An edit under way is given up, not
// saved.
bool Dataset::Refresh()
{
    if (m_estado == Inativo)
        return false;
    if (m_estado == Editando || m_estado == Inserindo)
        Cancel();
    const Linha *l = linhaCorrente();
    // A copy, because esqueceLinhas drops the row that the pointer leads to.
    const Linha atual = l ? *l : Linha();
    esqueceLinhas();
    m_leituraFalhou = false;
    if (!recarregaFonte()) {
        // nothing read stays shown as such, and said where a failed open is
        m_leituraFalhou = true;
        m_pos = 0;
        m_eofPendente = m_bof = true;
        emit dadosMudaram();
        aposRolar();
        avisaFalhaPostada(this, m_erro);
        return false;
    }
    if (!atual.isEmpty())
        m_pos = posicaoDoRegistro(atual);   // the same record where it now is
    // The record may have been last and be gone, or the list may be shorter: the cursor then goes
    // to the last row there is.
    if (m_pos > 0 && !linhaEm(m_pos))
        m_pos = qMax(0, totalLinhas() - 1);
    m_eofPendente = true;
    m_bof = m_pos == 0;
    emit dadosMudaram();
    aposRolar();
    return true;
}

// m_naoRolar holds back the AfterScroll handler only; registroMudou still goes out, so views and
// detail tables follow.
void Dataset::aposRolar()
{
    emit registroMudou();
    if (AfterScroll && !m_naoRolar)
        AfterScroll(*this);
}

// Used for jumps (Locate, setRecNo, Post, Delete). On an existing row both end marks are cleared,
// even on row 0, where Bof() turns true only after First or a Prior that cannot move; without a
// row both are set.
void Dataset::mudaPosicao(int pos)
{
    m_pos = qMax(0, pos);
    const bool existe = linhaEm(m_pos) != nullptr;
    m_eof = !existe;
    m_bof = !existe;
    m_eofPendente = false;
    aposRolar();
}

// Moving away saves the edit. When Post refuses, the callers stop, so the cursor stays on the
// record that could not be saved.
static bool saiDaEdicao(Dataset *ds)
{
    if (ds->State() == Dataset::Editando || ds->State() == Dataset::Inserindo)
        return ds->Post();
    return true;
}

void Dataset::First()
{
    if (m_estado == Inativo || !saiDaEdicao(this))
        return;
    m_pos = 0;
    m_bof = true;
    m_eofPendente = true;
    aposRolar();
}

// On the last row the position stays and only Eof turns true: with 3 rows, the third Next leaves
// m_pos at 2. A loop that tests Eof and calls Next therefore visits each row once, and the last
// Next sends no scroll event.
void Dataset::Next()
{
    if (m_estado == Inativo || !saiDaEdicao(this) || Eof())
        return;
    if (linhaEm(m_pos + 1)) {
        ++m_pos;
        m_bof = false;
        aposRolar();
    } else {
        m_eof = true;
    }
}

void Dataset::Prior()
{
    if (m_estado == Inativo || !saiDaEdicao(this))
        return;
    // Already on the first row: only the mark changes, with no scroll event.
    if (m_pos <= 0) {
        m_bof = true;
        return;
    }
    --m_pos;
    m_bof = false;
    m_eof = false;
    m_eofPendente = false;
    aposRolar();
}

void Dataset::Last()
{
    if (m_estado == Inativo || !saiDaEdicao(this))
        return;
    const int n = totalLinhas();
    m_pos = qMax(0, n - 1);
    // Eof is true right after Last although the cursor is on a row, so a forward loop has to start
    // with First.
    m_eof = true;
    m_eofPendente = false;
    m_bof = n == 0;
    aposRolar();
}

bool Dataset::Eof()
{
    if (m_estado == Inativo)
        return true;
    // The first row is looked for here, on the first question after an open or a reset, and the
    // answer is kept until the next move.
    if (m_eofPendente) {
        m_eof = linhaEm(m_pos) == nullptr;
        m_eofPendente = false;
    }
    return m_eof;
}

bool Dataset::Bof()
{
    if (m_estado == Inativo)
        return true;
    return m_bof || IsEmpty();
}

bool Dataset::IsEmpty()
{
    if (m_estado == Inativo)
        return true;
    // The record being inserted counts as a row, even in a list without any other.
    if (m_estado == Inserindo)
        return false;
    return linhaEm(0) == nullptr;
}

// Counts from 1; 0 means no current row.
int Dataset::RecNo()
{
    if (m_estado == Inativo)
        return 0;
    return linhaEm(m_pos) ? m_pos + 1 : 0;
}

void Dataset::setRecNo(int n)
{
    if (m_estado == Inativo || !saiDaEdicao(this))
        return;
    // A number outside the list is ignored, but an edit under way has already been saved by then.
    if (linhaEm(n - 1))
        mudaPosicao(n - 1);
}

int Dataset::RecordCount() { return m_estado == Inativo ? 0 : totalLinhas(); }

QVariant Dataset::valorEm(int linha, int coluna)
{
    if (m_estado == Inativo || coluna < 0 || coluna >= m_colunas.size())
        return {};
    if (m_estado == Inserindo) {
        if (linha == m_posInsercao)
            return m_buffer.value(coluna);
        if (linha > m_posInsercao)
            --linha;
    } else if (m_estado == Editando && linha == m_pos) {
        return m_buffer.value(coluna);
    }
    const Linha *l = linhaEm(linha);
    return l ? l->value(coluna) : QVariant();
}

bool Dataset::Locate(const QStringList &campos, const QVariantList &valores, int opcoes)
{
    // An edit is saved before the search; when nothing is found the search does not move the
    // cursor.
    if (m_estado == Inativo || campos.size() != valores.size() || !saiDaEdicao(this))
        return false;
    for (const QString &c : campos)
        if (!m_indice.contains(c.toLower()))
            return false;
    int pos = -1;
    if (!localizaFonte(campos, valores, opcoes, pos) || pos < 0)
        return false;
    mudaPosicao(pos);
    return true;
}

// Walks the rows from the first until one matches or linhaEm gives no more. In Tabela this loads
// window after window, so that class comes here only when a searched field is not a column of the
// table.
bool Dataset::localizaFonte(const QStringList &campos, const QVariantList &valores, int opcoes, int &pos)
{
    QList<int> cols;
    for (const QString &c : campos)
        cols << m_indice.value(c.toLower());
    for (int p = 0;; ++p) {
        const Linha *l = linhaEm(p);
        if (!l)
            return false;
        bool ok = true;
        for (int i = 0; i < cols.size() && ok; ++i) {
            const QVariant a = l->value(cols[i]);
            const QVariant &b = valores[i];
            const bool na = !a.isValid() || a.isNull(), nb = !b.isValid() || b.isNull();
            // Null matches null and nothing else.
            if (na || nb) {
                ok = na == nb;
            } else if (a.metaType().id() == QMetaType::QString) {
                // Text ignores case; with Parcial the value need only start the text, so "an"
                // finds "Ana".
                ok = (opcoes & Parcial) ? a.toString().startsWith(b.toString(), Qt::CaseInsensitive)
                                        : a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
            } else {
                // Numbers and dates are compared in the column's type, and Parcial makes no
                // difference to them.
                ok = !ValorMudou(a, converte(b, a.metaType()));
            }
        }
        if (ok) {
            pos = p;
            return true;
        }
    }
}

// --- editing ---------------------------------------------------------------

bool Dataset::Edit()
{
    if (m_estado == Inativo) {
        m_erro = QStringLiteral("O cadastro não está aberto.");
        return false;
    }
    if (m_estado == Editando || m_estado == Inserindo)
        return true;
    if (somenteLeitura()) {
        m_erro = mensagemSomenteLeitura();
        return false;
    }
    const Linha *l = linhaCorrente();
    // With no record to edit, the call starts an insertion, so the state afterwards may be
    // Inserindo.
    if (!l)
        return Insert();
    if (!escreveNaFonte() && !emMemoria()) {
        m_erro = QStringLiteral("Consulta somente para leitura.");
        return false;
    }
    Linha atual = *l;
    m_erro.clear();
    // The lock comes before the state changes, so a record held by someone else leaves the dataset
    // navigating. travaLinha also puts the values now stored into lida.
    if (escreveNaFonte()) {
        Linha lida = atual;
        if (!travaLinha(atual, &lida)) {
            // OnEditError gets the message by reference and may reword it; the local copy keeps
            // that text even if the handler uses this dataset and m_erro changes.
            QString m = m_erro;
            if (OnEditError)
                OnEditError(*this, m);
            m_erro = m;
            return false;
        }
        if (lida != atual) {
            // changed by another workstation since it was read: edit what is stored
            aposTravar(lida);
            atual = lida;
        }
    }
    // m_original stays as stored while m_buffer changes: gravaAlteracao compares the two and finds
    // the row by the original's key.
    m_original = atual;
    m_buffer = atual;
    m_modificado = false;
    m_estado = Editando;
    emit estadoMudou();
    return true;
}

// Starts a record in the buffer only; neither the source nor the rows held change until Post. The
// order matters: a pending edit is saved, BeforeInsert may refuse, the master's values are filled
// in, and then OnNewRecord may set defaults over them.
bool Dataset::Insert()
{
    if (m_estado == Inativo) {
        m_erro = QStringLiteral("O cadastro não está aberto.");
        return false;
    }
    if (somenteLeitura()) {
        m_erro = mensagemSomenteLeitura();
        return false;
    }
    if (!escreveNaFonte() && !emMemoria()) {
        m_erro = QStringLiteral("Consulta somente para leitura.");
        return false;
    }
    if (!saiDaEdicao(this))
        return false;
    if (BeforeInsert && !BeforeInsert(*this))
        return false;
    // The new record is shown before the current one, or at 0 in an empty list; m_pos does not
    // move, so Cancel returns to the record that was current.
    m_posInsercao = linhaEm(m_pos) ? m_pos : 0;
    m_buffer = Linha(m_colunas.size());
    m_original.clear();
    m_modificado = false;
    m_estado = Inserindo;
    // The link fields take the master's values, so that the new record belongs to the master's
    // rows.
    if (m_mestre) {
        for (int i = 0; i < m_camposDetalhe.size() && i < m_camposMestre.size(); ++i) {
            const int c = m_indice.value(m_camposDetalhe[i].toLower(), -1);
            if (c >= 0)
                m_buffer[c] = converte(m_mestre->FieldByName(m_camposMestre[i]).Value(), m_colunas[c].tipo);
        }
    }
    if (OnNewRecord)
        OnNewRecord(*this);
    // Defaults set by OnNewRecord do not count as changes made by the user.
    m_modificado = false;
    emit estadoMudou();
    if (AfterInsert)
        AfterInsert(*this);
    // AfterInsert may already have posted or cancelled the record, so the result is read from the
    // state.
    return m_estado == Inserindo;
}

bool Dataset::Append()
{
    if (!Insert())
        return false;
    // Insert has placed the record before the current one; it goes to the end here, and the signal
    // is sent again because the first went out with the old place.
    m_posInsercao = totalLinhas();
    emit estadoMudou();
    return true;
}

bool Dataset::Post()
{
    // With nothing to save, Post succeeds on an open dataset, which lets callers use it without
    // looking at the state.
    if (m_estado != Editando && m_estado != Inserindo)
        return m_estado != Inativo;
    if (somenteLeitura()) {
        m_erro = mensagemSomenteLeitura();
        return false;
    }
    m_erro.clear();
    if (BeforePost && !BeforePost(*this))
        return false;
    const bool inclusao = m_estado == Inserindo;
    // Copied after BeforePost, which may still change fields. The write can complete this copy,
    // for example with the number the server gave, while the buffer stays as typed if the write
    // fails.
    Linha nova = m_buffer;
    if (escreveNaFonte()) {
        // The lock is missing here when an earlier Post failed at the commit. It is taken again
        // without reading newer values into the buffer.
        if (!inclusao && !m_travado && !travaLinha(m_original))
            return false;
        if (!(inclusao ? gravaInclusao(nova) : gravaAlteracao(m_original, nova)))
            return false;   // still editing: values and row lock kept
        if (m_travado && !liberaTrava(true))
            return false;   // the commit failed: nothing was written (Post again locks again)
    } else if (!gravaMemoria(nova, inclusao)) {
        return false;
    }
    const int posAntiga = inclusao ? m_posInsercao : m_pos;
    // The state changes before the signals: a detail Tabela reloads on them and shows no rows
    // while its master is still inserting.
    m_estado = Navegando;
    m_buffer.clear();
    m_original.clear();
    m_modificado = false;
    // The source says where the saved row now is; in a sorted table that can be far from where it
    // was edited.
    const int pos = aposGravar(nova, inclusao, posAntiga);
    emit estadoMudou();
    emit dadosMudaram();
    mudaPosicao(pos);
    if (AfterPost)
        AfterPost(*this);
    return true;
}

void Dataset::Cancel()
{
    if (m_estado != Editando && m_estado != Inserindo)
        return;
    // The rollback ends the transaction of the edit and lets other workstations take the row.
    if (m_travado)
        liberaTrava(false);
    m_estado = Navegando;
    m_buffer.clear();
    m_original.clear();
    m_modificado = false;
    emit estadoMudou();
    emit registroMudou();
    if (AfterCancel)
        AfterCancel(*this);
}

bool Dataset::Delete()
{
    if (m_estado == Inativo) {
        m_erro = QStringLiteral("O cadastro não está aberto.");
        return false;
    }
    if (somenteLeitura()) {
        m_erro = mensagemSomenteLeitura();
        return false;
    }
    // The record was never stored, so dropping the buffer is all there is to do.
    if (m_estado == Inserindo) {
        Cancel();
        return true;
    }
    // During an edit the original values identify the row, since the key in the buffer may have
    // been changed.
    const Linha *l = m_estado == Editando ? &m_original : linhaCorrente();
    if (!l) {
        m_erro = QStringLiteral("Não existe registro para excluir.");
        return false;
    }
    if (!escreveNaFonte() && !emMemoria()) {
        m_erro = QStringLiteral("Consulta somente para leitura.");
        return false;
    }
    if (BeforeDelete && !BeforeDelete(*this))
        return false;
    const Linha alvo = *l;
    m_erro.clear();
    if (escreveNaFonte()) {
        // A lock that came from Edit stays after a failed deletion, because that edit goes on; one
        // taken just for the deletion is released.
        const bool jaTravado = m_travado;
        if (!m_travado && !travaLinha(alvo))
            return false;
        if (!excluiLinha(alvo)) {
            if (!jaTravado) {
                // The cause of the failure is put back after the release, so the caller sees it
                // and not a later message.
                const QString e = m_erro;
                liberaTrava(false);
                m_erro = e;
            }
            return false;
        }
        if (!liberaTrava(true))
            return false;
    }
    m_estado = Navegando;
    m_buffer.clear();
    m_original.clear();
    aposExcluir(m_pos);
    // After deleting the last row the cursor steps back: with 3 rows, deleting at 2 leaves it at
    // 1.
    if (m_pos > 0 && !linhaEm(m_pos))
        --m_pos;
    emit estadoMudou();
    emit dadosMudaram();
    mudaPosicao(m_pos);
    if (AfterDelete)
        AfterDelete(*this);
    return true;
}

// --- writing to the server ---------------------------------------------------

static const MetaTabela *metaTabela(const QSqlDatabase &db, const QString &tabela, QString &erro)
{
    const QString chave = db.connectionName() + u'|' + db.databaseName() + u'|' + tabela.toLower();
    {
        // Held for the lookup only, so a slow server does not keep others from tables already
        // read.
        QMutexLocker l(&g_mutexMeta);
        auto it = g_meta.constFind(chave);
        if (it != g_meta.constEnd())
            return &it.value();
    }
    MetaTabela m;
    QSqlQuery q(db);
    ++g_consultas;
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    QString id = tabela;
    id.replace(u'`', QStringLiteral("``"));
    QSqlError falha;
    // LIMIT 0 returns the column definitions without any row.
    if (!ExecutaReconectando(q, QStringLiteral("SELECT * FROM `") + id + QStringLiteral("` LIMIT 0"), {}, &falha)) {
        erro = MensagemBanco(falha);
        return nullptr;
    }
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        m.campos << r.field(i);
    ++g_consultas;
    const QSqlIndex pk = db.primaryIndex(tabela);
    for (int i = 0; i < pk.count(); ++i)
        m.chave << pk.fieldName(i);
    QMutexLocker l(&g_mutexMeta);
    return &g_meta.insert(chave, m).value();
}

// Call it after preparaColunas, because the key names are matched to this dataset's columns.
// m_tabelaEscrita is set only when the table's metadata could be read.
bool Dataset::carregaMetaEscrita(const QString &tabela)
{
    QString erroMeta;
    const MetaTabela *m = metaTabela(db(), tabela, erroMeta);
    if (!m) {
        m_erro = erroMeta;
        return false;
    }
    m_tabelaEscrita = tabela;
    m_chave.clear();
    for (const QString &k : m->chave) {
        // use the spelling of this dataset's column
        const int c = m_indice.value(k.toLower(), -1);
        m_chave << (c >= 0 ? m_colunas[c].nome : k);
    }
    return true;
}

// Finds one row by its key, as in "Codigo = ?" with 7, or by all its data columns when the table
// has no key. There the operator is <=>, MySQL's equality that also matches null with null. The
// values are appended in the order of their markers, so values for markers earlier in the
// statement must already be in the list.
QString Dataset::condicaoChave(const Linha &linha, QVariantList &valores, const QString &prefixo) const
{
    QStringList partes;
    if (!m_chave.isEmpty()) {
        for (const QString &k : m_chave) {
            const int c = m_indice.value(k.toLower(), -1);
            partes << prefixo + citado(k) + QStringLiteral(" = ?");
            // A key column missing from the result binds null, and "= null" matches no row.
            valores << (c >= 0 ? linha.value(c) : QVariant());
        }
    } else {
        for (int c = 0; c < m_colunas.size(); ++c) {
            if (m_colunas[c].tipoCampo != TipoCampo::Dados)
                continue;
            partes << prefixo + citado(m_colunas[c].nome) + QStringLiteral(" <=> ?");
            valores << linha.value(c);
        }
    }
    return partes.join(QStringLiteral(" AND "));
}

// While the edit has its own transaction the write must use that connection; from any other it
// would wait for the lock this dataset holds itself.
QSqlDatabase Dataset::dbGravacao() const { return m_travado && m_transacao ? m_transacao->db() : db(); }

// Gives the edit a connection of its own, named with the reserved number ("<conexao>_edicao1" for
// number 1), and starts a transaction on it. On success liberaTrava returns the number later; on
// failure it is returned here.
bool Dataset::abreTransacaoTrava()
{
    m_numeroTrava = reservaTrava(m_conexao);
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        QSqlDatabase d = Conexao::companheira(m_conexao, QStringLiteral("edicao%1").arg(m_numeroTrava), &m_erro);
        if (!d.isValid())
            break;
        QSqlQuery iso(d);
        // Set before the transaction starts, as the level applies to the transactions that follow.
        // With READ COMMITTED each read sees what others have committed by then.
        if (executa(iso, QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"), {})) {
            auto t = std::make_unique<Transacao>(d);
            if (t->ok()) {
                m_transacao = std::move(t);
                return true;
            }
            m_erro = t->erro();
        }
        d.close();   // a connection the server dropped is made again, once
    }
    devolveTrava(m_conexao, m_numeroTrava);
    return false;
}

// Locks the stored row and, when atual is given and the table has a key, brings its data columns
// up to date. On any failure the lock's transaction is rolled back and m_erro tells why.
bool Dataset::travaLinha(const Linha &linha, Linha *atual)
{
    if (m_travado)
        return true;
    // Inside a guard of the shared connection the lock is part of that change; otherwise the
    // edit has a connection and a transaction of its own.
    QSqlDatabase d = db();
    if (!Transacao::aberta(m_conexao)) {
        if (!abreTransacaoTrava())
            return false;
        d = m_transacao->db();
    }
    QVariantList valores;
    const QString cond = condicaoChave(linha, valores, QString());
    QStringList colunas;
    QList<int> indices;
    // Without a key the condition already compares every data column, so a row that is found holds
    // the same values and there is nothing to read.
    if (atual && !m_chave.isEmpty()) {
        for (int c = 0; c < m_colunas.size(); ++c)
            if (m_colunas[c].tipoCampo == TipoCampo::Dados) {
                colunas << citado(m_colunas[c].nome);
                indices << c;
            }
    }
    QSqlQuery q(d);
    // NOWAIT makes the statement fail at once when another connection holds the row. Without a
    // key, LIMIT 1 keeps identical rows from all being locked.
    const bool ok = executa(q,
                            QStringLiteral("SELECT ") + (colunas.isEmpty() ? QStringLiteral("1") : colunas.join(u','))
                                + QStringLiteral(" FROM ") + citado(m_tabelaEscrita) + QStringLiteral(" WHERE ")
                                + cond + (m_chave.isEmpty() ? QStringLiteral(" LIMIT 1") : QString())
                                + QStringLiteral(" FOR UPDATE NOWAIT"),
                            valores);
    const bool achou = ok && q.next();
    if (!achou) {
        // The statement worked but found nothing: the key is gone or, without a key, some value
        // has changed.
        if (ok)
            m_erro = QStringLiteral("O registro foi alterado ou excluído por outro usuário.");
        // liberaTrava does nothing unless this is set, so it is turned on for a moment to have the
        // transaction ended and the number returned.
        m_travado = true;
        const QString e = m_erro;
        liberaTrava(false);
        m_erro = e;
        return false;
    }
    for (int i = 0; i < indices.size(); ++i) {
        const QVariant v = q.value(i);
        const QVariant antigo = atual->value(indices[i]);
        // keep the value as read when only its representation differs
        if (ValorMudou(v.isNull() ? QVariant() : v, antigo))
            (*atual)[indices[i]] = v.isNull() ? QVariant() : v;
    }
    m_travado = true;
    return true;
}

// Ends the lock by commit or rollback. After a failed commit the lock is gone as well, and the
// next Post has to take it again.
bool Dataset::liberaTrava(bool gravar)
{
    if (!m_travado)
        return true;
    m_travado = false;
    if (!m_transacao)
        return true;   // held inside the caller's guard: it ends with that guard
    bool ok = true;
    if (gravar) {
        ok = m_transacao->commit();
        if (!ok)
            m_erro = m_transacao->erro();
    } else {
        m_transacao->rollback();
    }
    // The transaction ends before the number goes back, because another dataset may take that
    // connection right away.
    m_transacao.reset();
    devolveTrava(m_conexao, m_numeroTrava);
    return ok;
}

// Writes only the columns whose value changed, all found through m_colunas, so calculated and
// lookup columns are left out.
bool Dataset::gravaAlteracao(const Linha &original, const Linha &nova)
{
    QStringList sets;
    QVariantList valores;
    for (int c = 0; c < m_colunas.size(); ++c) {
        if (m_colunas[c].tipoCampo != TipoCampo::Dados)
            continue;
        if (!ValorMudou(original.value(c), nova.value(c)))
            continue;
        sets << citado(m_colunas[c].nome) + QStringLiteral(" = ?");
        valores << nova.value(c);
    }
    // Nothing changed: no statement is sent, and Post goes on to release the lock.
    if (sets.isEmpty())
        return true;
    // Built from the original row after the new values are in the list, so the markers line up and
    // a changed key still finds its row: SET Codigo = 8 WHERE Codigo = 7.
    const QString cond = condicaoChave(original, valores, QString());
    QSqlDatabase d = dbGravacao();
    // Sets strict mode and the short wait for held rows before the write.
    Conexao::preparaSessao(d);
    QSqlQuery q(d);
    return executa(q,
                   QStringLiteral("UPDATE ") + citado(m_tabelaEscrita) + QStringLiteral(" SET ")
                       + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + cond
                       + (m_chave.isEmpty() ? QStringLiteral(" LIMIT 1") : QString()),
                   valores);
}

bool Dataset::gravaInclusao(Linha &nova)
{
    QStringList cols;
    QVariantList valores;
    int autoInc = -1;
    for (int c = 0; c < m_colunas.size(); ++c) {
        if (m_colunas[c].tipoCampo != TipoCampo::Dados)
            continue;
        if (m_colunas[c].autoInc)
            autoInc = c;
        const QVariant v = nova.value(c);
        if (!v.isValid() || v.isNull())
            continue;   // the column's default applies
        cols << citado(m_colunas[c].nome);
        valores << v;
    }
    // There is no stored row to lock yet, so an insertion goes through the dataset's own
    // connection.
    QSqlDatabase d = db();
    Conexao::preparaSessao(d);
    QSqlQuery q(d);
    const QString sql = QStringLiteral("INSERT INTO ") + citado(m_tabelaEscrita) + QStringLiteral(" (")
                        + cols.join(u',') + QStringLiteral(") VALUES (") + Marcadores(int(cols.size())) + u')';
    if (!executa(q, sql, valores))
        return false;
    // The number the server gave goes back into the row, so that aposGravar can find the record by
    // its key.
    if (autoInc >= 0 && (!nova.value(autoInc).isValid() || nova.value(autoInc).isNull()))
        nova[autoInc] = converte(q.lastInsertId(), m_colunas[autoInc].tipo);
    return true;
}

bool Dataset::excluiLinha(const Linha &linha)
{
    QVariantList valores;
    const QString cond = condicaoChave(linha, valores, QString());
    QSqlQuery q(dbGravacao());
    if (!executa(q,
                 QStringLiteral("DELETE FROM ") + citado(m_tabelaEscrita) + QStringLiteral(" WHERE ") + cond
                     + (m_chave.isEmpty() ? QStringLiteral(" LIMIT 1") : QString()),
                 valores))
        return false;
    // Deleting no row means that the record is gone or no longer matches, and is reported as a
    // failure instead of passing in silence.
    if (q.numRowsAffected() == 0) {
        m_erro = QStringLiteral("O registro foi alterado ou excluído por outro usuário.");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Tabela

Tabela::Tabela(const QString &conexao, const QString &tabela, QObject *pai) : Dataset(conexao, pai), m_tabela(tabela)
{
    setObjectName(tabela);
}

void Tabela::defineOrdem(const QString &campos)
{
    m_ordem = campos;
    if (m_estado == Inativo)
        return;
    if (m_estado == Editando || m_estado == Inserindo)
        Cancel();
    // the current record stays current, at its place in the new order
    const Linha *l = linhaCorrente();
    const Linha atual = l ? *l : Linha();
    // The new order must be in place before posicaoDe, which counts rows by it.
    calculaOrdem();
    esqueceLinhas();
    m_pos = atual.isEmpty() ? 0 : posicaoDe(atual);
    m_bof = m_pos == 0;
    m_eofPendente = true;
    emit dadosMudaram();
    aposRolar();
}

void Tabela::calculaOrdem()
{
    QStringList cols = m_ordem.split(u';', Qt::SkipEmptyParts);
    for (QString &c : cols)
        c = c.trimmed();
    // The key is added after the chosen columns so that each row has one place: "Nome" with key
    // Codigo sorts by Nome, Codigo. carregaJanela relies on this to continue from the last row
    // read.
    for (const QString &k : std::as_const(m_chave))
        if (!cols.contains(k, Qt::CaseInsensitive))
            cols << k;
    m_colunasOrdem = cols;
}

// Links this table to a master by pairs of fields taken by position in the two lists; names beyond
// the shorter list are ignored. The old master's signals are cut first, or the table would keep
// reloading for it.
void Tabela::defineMestre(Dataset *mestre, const QString &camposMestre, const QString &camposDetalhe)
{
    if (m_mestre)
        disconnect(m_mestre, nullptr, this, nullptr);
    m_mestre = mestre;
    m_camposMestre = camposMestre.split(u';', Qt::SkipEmptyParts);
    m_camposDetalhe = camposDetalhe.split(u';', Qt::SkipEmptyParts);
    if (mestre) {
        connect(mestre, &Dataset::registroMudou, this, &Tabela::mestreMudou);
        connect(mestre, &Dataset::dadosMudaram, this, &Tabela::mestreMudou);
        connect(mestre, &Dataset::estadoMudou, this, &Tabela::mestreMudou);
    }
}

// Any move, reload or change of state in the master brings this table back to its first row.
void Tabela::mestreMudou()
{
    if (m_estado == Inativo)
        return;
    // The edited record belongs to the former master record, so it is saved now, or given up if
    // the save is refused.
    if (m_estado == Editando || m_estado == Inserindo) {
        if (!Post())
            Cancel();
    }
    esqueceLinhas();
    m_pos = 0;
    m_bof = true;
    m_eofPendente = true;
    emit dadosMudaram();
    aposRolar();
}

void Tabela::defineFiltro(const QString &condicao, const QVariantList &valores)
{
    m_filtro = condicao.trimmed();
    // One value for each ? of the condition, in order; without a condition there must be none, or
    // they would shift the values that follow.
    m_valoresFiltro = m_filtro.isEmpty() ? QVariantList() : valores;
    if (m_estado == Inativo)
        return;
    if (m_estado == Editando || m_estado == Inserindo)
        Cancel();
    // Sets m_eofPendente too, so Eof() looks for the first row under the new filter.
    esqueceLinhas();
    m_pos = 0;
    m_bof = true;
    emit dadosMudaram();
    aposRolar();
}

// The rows this cursor holds: those of the master's current record, among those of the filter.
QString Tabela::filtroLinhas(QVariantList &valores) const
{
    // A master that is closed, empty or inserting has no rows of its own here.
    if (m_mestre && (m_mestre->State() == Inativo || m_mestre->State() == Inserindo || m_mestre->IsEmpty()))
        return QStringLiteral("1=0");
    QStringList partes;
    if (!m_filtro.isEmpty()) {
        // The parentheses keep an OR inside the filter from reaching past the AND that joins the
        // master's fields.
        partes << u'(' + m_filtro + u')';
        valores << m_valoresFiltro;
    }
    // Joined with "=", so a null in the master's field matches no row. These values follow those
    // of the filter, as their markers do.
    for (int i = 0; m_mestre && i < m_camposDetalhe.size() && i < m_camposMestre.size(); ++i) {
        partes << citado(m_camposDetalhe[i]) + QStringLiteral(" = ?");
        valores << m_mestre->FieldByName(m_camposMestre[i]).Value();
    }
    return partes.join(QStringLiteral(" AND "));
}

QString Tabela::clausulaOrdem() const
{
    QStringList p;
    for (const QString &c : m_colunasOrdem)
        p << citado(c);
    return p.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + p.join(u',');
}

// Keeps the order of m_colunas, where data columns come first, so cell i of a result is column i.
QString Tabela::listaSelecao() const
{
    QStringList p;
    for (const Coluna &c : m_colunas)
        if (c.tipoCampo == TipoCampo::Dados)
            p << citado(c.nome);
    return p.join(u',');
}

// Opening takes only the table's metadata; rows are read when linhaEm is first asked for one.
bool Tabela::abreFonte()
{
    QString erroMeta;
    const MetaTabela *m = metaTabela(db(), m_tabela, erroMeta);
    if (!m) {
        m_erro = erroMeta;
        return false;
    }
    QList<Coluna> dados;
    for (const QSqlField &f : m->campos) {
        // a calculated field named like a column takes its place (the column is not read)
        bool substituida = false;
        for (const Coluna &e : std::as_const(m_extras))
            substituida = substituida || e.nome.compare(f.name(), Qt::CaseInsensitive) == 0;
        if (substituida)
            continue;
        Coluna c;
        c.nome = f.name();
        c.tipo = f.metaType();
        c.autoInc = f.isAutoValue();
        dados << c;
    }
    // The steps depend on each other: the write metadata needs the column index, and the order
    // needs the key that the metadata brings.
    preparaColunas(dados);
    if (!carregaMetaEscrita(m_tabela))
        return false;
    calculaOrdem();
    esqueceLinhas();
    return true;
}

// Drops the windows and marks total and end as unknown (-1), so the next question goes to the
// server. Row pointers from linhaEm end here, and the position is left for the caller to set.
void Tabela::esqueceLinhas()
{
    m_janelas.clear();
    m_total = -1;
    m_fim = -1;
    m_eofPendente = true;
}

// Reads window w, the rows from w * m_janela on: with windows of 50, window 2 holds rows 100 to
// 149.
void Tabela::carregaJanela(int w)
{
    // Reading on from the window before: its last row is the start (no OFFSET to skip);
    // only where every row has one place in the order (a key ends it).
    Linha anterior;
    if (w > 0 && !m_chave.isEmpty()) {
        auto it = m_janelas.constFind(w - 1);
        // A copy of the row, since the windows may be cleared just below. The window before must
        // be full; after a short one there are no more rows.
        if (it != m_janelas.constEnd() && it->size() == m_janela)
            anterior = it->last();
    }
    // Bounds the memory used while scrolling through a large table; windows needed again are read
    // again.
    if (m_janelas.size() >= 64)
        m_janelas.clear();
    QVariantList valores;
    QString filtro = filtroLinhas(valores);
    if (!anterior.isEmpty()) {
        const QString depois = condicaoOrdem(anterior, true, valores);
        filtro = filtro.isEmpty() ? depois : filtro + QStringLiteral(" AND ") + depois;
    }
    // The entry exists before the statement runs, so after a failure the window counts as loaded
    // and empty.
    QList<Linha> &linhas = m_janelas[w];
    linhas.clear();
    // The last markers of the statement: LIMIT, then OFFSET when there is no row to continue from.
    valores << m_janela;
    if (anterior.isEmpty())
        valores << w * m_janela;
    QSqlQuery q(db());
    const QString erroAntes = m_erro;
    if (!executa(q,
                 QStringLiteral("SELECT ") + listaSelecao() + QStringLiteral(" FROM ") + citado(m_tabela)
                     + (filtro.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filtro) + clausulaOrdem()
                     + (anterior.isEmpty() ? QStringLiteral(" LIMIT ? OFFSET ?") : QStringLiteral(" LIMIT ?")),
                 valores)) {
        // the rows end where the reading failed: nothing more is asked of the server until the
        // table is opened (or refreshed) again
        m_fim = m_total = w * m_janela;
        m_leituraFalhou = true;
        avisaFalhaPostada(this, m_erro);
        return;
    }
    m_erro = erroAntes;
    const int ndados = q.record().count();
    while (q.next()) {
        Linha l(m_colunas.size());
        for (int i = 0; i < ndados; ++i) {
            const QVariant v = q.value(i);
            l[i] = v.isNull() ? QVariant() : v;
        }
        linhas << l;
    }
    contaLinhas(linhas.size());
    // A short window gives the end of the table without a count: 7 rows in window 2 of 50 make
    // 107. If the last window is exactly full, the empty one after it tells.
    if (linhas.size() < m_janela) {
        m_fim = w * m_janela + int(linhas.size());
        m_total = m_fim;
    }
    // Pointers are taken once the list is complete, because adding rows can move the earlier ones.
    // Passing the whole window lets its lookups share statements.
    QList<Linha *> ptrs;
    for (Linha &l : linhas)
        ptrs << &l;
    calculaLinhas(ptrs);
}

// Gives the row at a position, loading its window when needed, or null outside the list. Use the
// pointer before the next call that may load or forget windows.
const Dataset::Linha *Tabela::linhaEm(int pos)
{
    if (m_estado == Inativo || pos < 0 || (m_fim >= 0 && pos >= m_fim))
        return nullptr;
    const int w = pos / m_janela;
    if (!m_janelas.contains(w))
        carregaJanela(w);
    const QList<Linha> &l = m_janelas[w];
    // Position 107 with windows of 50 is row 7 of window 2.
    const int i = pos - w * m_janela;
    return i < l.size() ? &l[i] : nullptr;
}

// The count is kept until esqueceLinhas; it costs a statement only if no short window has shown
// the end already.
int Tabela::totalLinhas()
{
    if (m_estado == Inativo)
        return 0;
    if (m_total >= 0)
        return m_total;
    if (m_fim >= 0)
        return m_total = m_fim;
    QVariantList valores;
    const QString filtro = filtroLinhas(valores);
    QSqlQuery q(db());
    const QString erroAntes = m_erro;
    if (!executa(q,
                 QStringLiteral("SELECT COUNT(*) FROM ") + citado(m_tabela)
                     + (filtro.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filtro),
                 valores)
        || !q.next()) {
        // remembered until the table is opened (or refreshed) again: a view asking for its
        // rows at each repaint does not go back to the server
        if (q.isActive())
            m_erro = erroAntes;
        m_fim = m_total = 0;
        m_leituraFalhou = true;
        avisaFalhaPostada(this, m_erro);
        return 0;
    }
    m_total = q.value(0).toInt();
    // The count also gives the end, so linhaEm does not ask for windows past it.
    if (m_fim < 0)
        m_fim = m_total;
    return m_total;
}

// For the order Nome, Codigo and the row Ana, 7 the rows after it are ((Nome > ?) OR (Nome <=> ?
// AND Codigo > ?)), with the values Ana, Ana, 7.
QString Tabela::condicaoOrdem(const Linha &linha, bool depois, QVariantList &valores) const
{
    // Rows before (or after) this one in the order: (c1 < v1) OR (c1 = v1 AND c2 < v2) OR ...
    // with NULL first, as the server sorts.
    QStringList termos;
    QStringList iguaisAntes;
    QVariantList valoresIguais;
    for (const QString &c : m_colunasOrdem) {
        const int col = m_indice.value(c.toLower(), -1);
        const QVariant v = col >= 0 ? linha.value(col) : QVariant();
        const bool nulo = !v.isValid() || v.isNull();
        QString comparacao;
        // After a null come all the non-null values. Before a null there is nothing, so that
        // column adds no term of its own.
        if (depois)
            comparacao = nulo ? citado(c) + QStringLiteral(" IS NOT NULL") : citado(c) + QStringLiteral(" > ?");
        else if (!nulo)
            comparacao = u'(' + citado(c) + QStringLiteral(" IS NULL OR ") + citado(c) + QStringLiteral(" < ?)");
        if (!comparacao.isEmpty()) {
            QString t = iguaisAntes.join(QStringLiteral(" AND "));
            if (!t.isEmpty())
                t += QStringLiteral(" AND ");
            termos << u'(' + t + comparacao + u')';
            // The markers are positional, so each term brings its own copy of the values for the
            // columns it holds equal.
            valores << valoresIguais;
            if (!nulo)
                valores << v;
        }
        iguaisAntes << citado(c) + QStringLiteral(" <=> ?");
        valoresIguais << v;
    }
    // No row can come before this one; posicaoDe recognizes the text and answers 0 without asking
    // the server.
    if (termos.isEmpty())
        return QStringLiteral("1=0");
    return u'(' + termos.join(QStringLiteral(" OR ")) + u')';
}

// The position is the number of rows that sort before this one: 12 of them put it at 12, counting
// from 0. The row need not exist any more; the result is then the place it would have. A failed
// count gives 0.
int Tabela::posicaoDe(const Linha &linha)
{
    QVariantList valores;
    QString where = filtroLinhas(valores);
    const QString antes = condicaoOrdem(linha, false, valores);
    if (antes == QLatin1String("1=0"))
        return 0;
    where = where.isEmpty() ? antes : where + QStringLiteral(" AND ") + antes;
    QSqlQuery q(db());
    const QString erroAntes = m_erro;
    if (!executa(q, QStringLiteral("SELECT COUNT(*) FROM ") + citado(m_tabela) + QStringLiteral(" WHERE ") + where,
                 valores)
        || !q.next()) {
        m_erro = erroAntes;
        return 0;
    }
    return q.value(0).toInt();
}

bool Tabela::localizaFonte(const QStringList &campos, const QVariantList &valores, int opcoes, int &pos)
{
    // The server does not know calculated and lookup fields, so one of them among the searched
    // fields means walking the rows.
    for (const QString &c : campos)
        if (m_colunas[m_indice.value(c.toLower())].tipoCampo != TipoCampo::Dados)
            return Dataset::localizaFonte(campos, valores, opcoes, pos);
    QVariantList vs;
    QString filtro = filtroLinhas(vs);
    QStringList partes;
    if (!filtro.isEmpty())
        partes << filtro;
    for (int i = 0; i < campos.size(); ++i) {
        const Coluna &col = m_colunas[m_indice.value(campos[i].toLower())];
        const QVariant v = valores[i];
        // A partial search applies to text columns: the added % matches any ending. Other columns,
        // and nulls, are compared with <=>, where null finds null.
        if ((opcoes & Parcial) && col.tipo.id() == QMetaType::QString && v.isValid() && !v.isNull()) {
            partes << citado(col.nome) + QStringLiteral(" LIKE ?");
            vs << QVariant(escapaLike(v.toString()) + u'%');
        } else {
            partes << citado(col.nome) + QStringLiteral(" <=> ?");
            vs << converte(v, col.tipo);
        }
    }
    QSqlQuery q(db());
    const QString erroAntes = m_erro;
    // Ordered with LIMIT 1, so the match found is the first one in the order the user sees.
    if (!executa(q,
                 QStringLiteral("SELECT ") + listaSelecao() + QStringLiteral(" FROM ") + citado(m_tabela)
                     + QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND ")) + clausulaOrdem()
                     + QStringLiteral(" LIMIT 1"),
                 vs)) {
        // A failed search is reported as not found, without leaving a message behind.
        m_erro = erroAntes;
        return false;
    }
    if (!q.next())
        return false;
    Linha l(m_colunas.size());
    for (int i = 0; i < q.record().count(); ++i)
        l[i] = q.value(i).isNull() ? QVariant() : q.value(i);
    contaLinhas(1);
    // The search gives the row and not its place, so the place is counted separately; no window is
    // loaded for it.
    pos = posicaoDe(l);
    return true;
}

// Drops all the windows, since the saved row may have moved in the order, and returns its new
// position. If the row cannot be read back, the values sent are used.
int Tabela::aposGravar(const Linha &gravada, bool, int)
{
    esqueceLinhas();
    Linha l = gravada;
    if (!m_chave.isEmpty()) {
        // read the stored row back: the server's defaults and conversions
        QVariantList valores;
        const QString cond = condicaoChave(gravada, valores, QString());
        QSqlQuery q(db());
        const QString erroAntes = m_erro;
        if (executa(q,
                    QStringLiteral("SELECT ") + listaSelecao() + QStringLiteral(" FROM ") + citado(m_tabela)
                        + QStringLiteral(" WHERE ") + cond,
                    valores)
            && q.next()) {
            for (int i = 0; i < q.record().count(); ++i)
                l[i] = q.value(i).isNull() ? QVariant() : q.value(i);
        }
        m_erro = erroAntes;
    }
    return posicaoDe(l);
}

// Every row after the deleted one moves up a place, so no window can be kept.
void Tabela::aposExcluir(int) { esqueceLinhas(); }

// Puts the newer stored row in the loaded window, its calculated cells filled again, so that
// cancelling the edit shows what is stored.
void Tabela::aposTravar(Linha &linha)
{
    calculaLinhas({&linha});
    const int w = m_pos / m_janela;
    auto it = m_janelas.find(w);
    if (it != m_janelas.end() && m_pos - w * m_janela < it->size())
        (*it)[m_pos - w * m_janela] = linha;
}

// ---------------------------------------------------------------------------
// ConsultaSql

ConsultaSql::ConsultaSql(const QString &conexao, const QString &sql, QObject *pai) : Dataset(conexao, pai)
{
    setSQL(sql);
}

// Named parameters become positional ones; names are read outside quotes.
static QString positional(const QString &sql, QStringList &nomes)
{
    QString r;
    r.reserve(sql.size());
    // The quote character that is open, or null outside quotes.
    QChar aspas;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar ch = sql[i];
        if (!aspas.isNull()) {
            r += ch;
            // A doubled quote closes the text and opens it again at once, so it needs no case of
            // its own; a backslash takes the next character along with it.
            if (ch == aspas)
                aspas = QChar();
            else if (ch == u'\\' && i + 1 < sql.size())
                r += sql[++i];
            continue;
        }
        if (ch == u'\'' || ch == u'"' || ch == u'`') {
            aspas = ch;
            r += ch;
            continue;
        }
        // "a = :x and b = :x" becomes "a = ? and b = ?" with the names x, x. A colon before a
        // digit or "=" stays as written, and so does "::".
        if (ch == u':' && i + 1 < sql.size() && (sql[i + 1].isLetter() || sql[i + 1] == u'_')
            && (i == 0 || sql[i - 1] != u':')) {
            int j = i + 1;
            while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == u'_'))
                ++j;
            nomes << sql.mid(i + 1, j - i - 1);
            r += u'?';
            // The loop adds 1, so it goes on at the first character after the name.
            i = j - 1;
            continue;
        }
        r += ch;
    }
    return r;
}

// Closes the query first. Parameters whose names are also in the new statement keep their values;
// the others are dropped.
void ConsultaSql::setSQL(const QString &sql)
{
    if (m_estado != Inativo)
        Close();
    m_sql = sql;
    m_nomesParam.clear();
    // Called for the names only; the text is converted again when the statement runs.
    positional(sql, m_nomesParam);
    QMap<QString, Parametro> velhos = m_params;
    m_params.clear();
    for (const QString &n : std::as_const(m_nomesParam))
        m_params.insert(n.toLower(), velhos.value(n.toLower()));
}

Parametro &ConsultaSql::ParamByName(const QString &nome)
{
    if (!m_params.contains(nome.toLower()))
        qWarning("%s: parâmetro '%s' não existe no SQL", qPrintable(objectName()), qPrintable(nome));
    // An unknown name still gets an entry, so the reference can be used, but no marker takes its
    // value.
    return m_params[nome.toLower()];
}

bool ConsultaSql::executaSql(QSqlQuery &q)
{
    QStringList nomes;
    const QString sql = positional(m_sql, nomes);
    QVariantList valores;
    // A name used twice in the statement gives its value twice, once for each marker.
    for (const QString &n : nomes)
        valores << m_params.value(n.toLower()).Value();
    // without parameters the statement runs as text (statements that cannot be prepared work too)
    return executa(q, sql, valores);
}

bool ConsultaSql::ExecSQL()
{
    m_erro.clear();
    if (somenteLeitura()) {
        static const QRegularExpression primeira(QStringLiteral("^[\\s(]*([A-Za-z]+)"));
        const QString s = primeira.match(m_sql).captured(1).toLower();
        static const QStringList leitura = {QStringLiteral("select"), QStringLiteral("show"), QStringLiteral("with"),
                                            QStringLiteral("describe"), QStringLiteral("explain")};
        // A user without write permission may run only statements that start with one of these
        // words; leading spaces and parentheses are skipped, so "(select" counts as select.
        if (!leitura.contains(s)) {
            m_erro = mensagemSomenteLeitura();
            return false;
        }
    }
    // a statement that writes may wait for a held row: a few seconds, not the server's 50
    Conexao::preparaSessao(db());
    QSqlQuery q(db());
    if (!executaSql(q))
        return false;
    m_afetadas = q.numRowsAffected();
    m_ultimoId = q.lastInsertId();
    return true;
}

// Reads the whole result into m_linhas at once, so moving through the rows later needs no
// statement.
bool ConsultaSql::abreFonte()
{
    m_linhas.clear();
    QSqlQuery q(db());
    if (!executaSql(q))
        return false;
    if (!q.isSelect()) {
        m_erro = QStringLiteral("O comando não devolve registros.");
        return false;
    }
    const QSqlRecord r = q.record();
    QList<Coluna> dados;
    for (int i = 0; i < r.count(); ++i) {
        Coluna c;
        c.nome = r.fieldName(i);
        c.tipo = r.field(i).metaType();
        c.autoInc = r.field(i).isAutoValue();
        dados << c;
    }
    preparaColunas(dados);
    const int ncol = int(m_colunas.size());
    while (q.next()) {
        Linha l(ncol);
        for (int i = 0; i < r.count(); ++i) {
            const QVariant v = q.value(i);
            l[i] = v.isNull() ? QVariant() : v;
        }
        m_linhas << l;
    }
    contaLinhas(m_linhas.size());
    QList<Linha *> ptrs;
    for (Linha &l : m_linhas)
        ptrs << &l;
    calculaLinhas(ptrs);
    m_tabelaEscrita.clear();
    m_chave.clear();
    if (!m_tabelaAtualizacao.isEmpty()) {
        if (carregaMetaEscrita(m_tabelaAtualizacao)) {
            // Every key column must be in the result, or condicaoChave could not identify the row
            // to write; without m_tabelaEscrita there is no table to write to.
            for (const QString &k : std::as_const(m_chave))
                if (!m_indice.contains(k.toLower())) {
                    qWarning("%s: a chave de %s não está no resultado; consulta só de leitura",
                             qPrintable(objectName()), qPrintable(m_tabelaAtualizacao));
                    m_tabelaEscrita.clear();
                    break;
                }
        } else {
            // Without the metadata the rows can still be shown, so the open succeeds and the
            // message is dropped.
            m_erro.clear();
        }
    }
    return true;
}

// The whole statement runs again, with the parameter values of the moment.
bool ConsultaSql::recarregaFonte() { return abreFonte(); }

const Dataset::Linha *ConsultaSql::linhaEm(int pos)
{
    if (m_estado == Inativo || pos < 0 || pos >= m_linhas.size())
        return nullptr;
    return &m_linhas[pos];
}

// The saved row stays where it was edited or inserted; the statement's ORDER BY applies again at
// the next Refresh.
int ConsultaSql::aposGravar(const Linha &gravada, bool inclusao, int posAntiga)
{
    int pos = qBound(0, posAntiga, int(m_linhas.size()));
    if (inclusao)
        m_linhas.insert(pos, gravada);
    else if (pos < m_linhas.size())
        m_linhas[pos] = gravada;
    else
        m_linhas << gravada;
    calculaLinhas({&m_linhas[pos]});
    return pos;
}

void ConsultaSql::aposExcluir(int pos)
{
    if (pos >= 0 && pos < m_linhas.size())
        m_linhas.removeAt(pos);
}

// ---------------------------------------------------------------------------
// TabelaMemoria

TabelaMemoria::TabelaMemoria(QObject *pai) : ConsultaSql(QString(), QString(), pai) {}

// Takes effect at the next open, when the defined fields become the columns.
void TabelaMemoria::defineCampo(const QString &nome, QMetaType tipo)
{
    Coluna c;
    c.nome = nome;
    c.tipo = tipo;
    m_definidas << c;
}

bool TabelaMemoria::abreFonte()
{
    preparaColunas(m_definidas);
    // Rows already held are fitted to the columns, the calculated ones included, before anything
    // reads them.
    for (Linha &l : m_linhas)
        l.resize(m_colunas.size());
    return true;
}

void TabelaMemoria::EmptyTable()
{
    if (m_estado == Editando || m_estado == Inserindo)
        Cancel();
    m_linhas.clear();
    // Automatic numbering starts again at 1 with the empty table.
    m_proximo = 1;
    if (m_estado != Inativo) {
        m_pos = 0;
        m_bof = true;
        m_eofPendente = true;
        emit dadosMudaram();
        aposRolar();
    }
}

bool TabelaMemoria::gravaMemoria(Linha &nova, bool inclusao)
{
    if (inclusao && !m_autoInc.isEmpty()) {
        const int c = m_indice.value(m_autoInc.toLower(), -1);
        // Only an empty field gets the next number; a value set by the caller is kept and does not
        // advance m_proximo.
        if (c >= 0 && (!nova.value(c).isValid() || nova.value(c).isNull()))
            nova[c] = converte(m_proximo++, m_colunas[c].tipo);
    }
    return true;
}

int TabelaMemoria::aposGravar(const Linha &gravada, bool inclusao, int posAntiga)
{
    // The edited row is taken out first, so the search below compares it with the others only and
    // it can move if its order value changed.
    if (!inclusao && posAntiga >= 0 && posAntiga < m_linhas.size())
        m_linhas.removeAt(posAntiga);
    int pos = inclusao ? qBound(0, posAntiga, int(m_linhas.size())) : qBound(0, posAntiga, int(m_linhas.size()));
    const int c = m_indice.value(m_campoOrdem.toLower(), -1);
    if (c >= 0) {
        const QVariant v = gravada.value(c);
        // Goes before the first row with a greater value and so after its equals: 3 put into 1, 3,
        // 3, 5 lands at position 3.
        pos = 0;
        while (pos < m_linhas.size()) {
            const QVariant o = m_linhas[pos].value(c);
            // If either value is text, both are compared as text without regard to case; otherwise
            // as values, so 10 comes after 9.
            const bool maior = v.metaType().id() == QMetaType::QString || o.metaType().id() == QMetaType::QString
                                   ? o.toString().compare(v.toString(), Qt::CaseInsensitive) > 0
                                   : QVariant::compare(o, v) == QPartialOrdering::Greater;
            if (maior)
                break;
            ++pos;
        }
    }
    m_linhas.insert(pos, gravada);
    calculaLinhas({&m_linhas[pos]});
    return pos;
}
