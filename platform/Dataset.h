#pragma once
#include <QDate>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class Transacao;

// Dataset layer over QtSql: cursors on tables, queries and memory tables with the
// behaviour the windows expect (navigation, field access, edit/insert/post/cancel,
// events, calculated and lookup fields, master-detail, row locks).
//
// Every dataset works over one QSqlDatabase connection given by NAME (the shared
// connection of the program). Failures never show message boxes: an operation
// returns false and UltimoErro() holds the database's message; the caller reports it.
//
//   Tabela t(QStringLiteral("ADConnection"), QStringLiteral("taluno"));
//   t.defineOrdem(QStringLiteral("Aluno"));
//   t.Open();                       // reads no rows
//   for (t.First(); !t.Eof(); t.Next())
//       qDebug() << t.FieldByName(QStringLiteral("Aluno")).AsString();
//   if (t.Locate({"Codigo"}, {"000042"}) && t.Edit()) {
//       t.FieldByName("Aluno").setAsString("MARIA");
//       if (!t.Post()) Mensagens::erro(t.UltimoErro());   // still in edit, values kept
//   }
//
// Row locks: Edit of a table row (or of a query with an update table) locks the row on
// the server with SELECT ... FOR UPDATE NOWAIT, held until Post or Cancel. A row held by
// another connection makes Edit fail at once ("Registro sendo editado por outro usuario.")
// and fires OnEditError; Delete takes the same lock first.
//
// An edit's lock never holds other work. A user may keep a record in edit for minutes while
// other windows save theirs, so the lock is not taken in a transaction of the shared
// connection (where every other save of the program would join it, stay uncommitted until
// that edit ends, and be lost if the program died meanwhile). Each edit takes a companion
// connection of its own (Conexao::companheira, "<conexao>_edicao<n>", kept open for the
// next edit) and a transaction on it (READ COMMITTED) for its lock; its Post writes the row
// there and commits, its Cancel rolls back, and the connection goes back to the pool. Every
// other write (inserts, ExecSQL, the routines' statements) runs on the shared connection in
// autocommit and is committed when it returns. So a save the window reports as done is
// committed, and seen by the other workstations at once.
//
// Multi-row changes go through a Transacao guard. On the shared connection: an Edit, Post or
// Delete made while such a guard is open takes its lock inside that guard's transaction and
// writes there, so it is kept or undone with the rest of the change. Around a Post of a
// record in edit (the record with rows that copy it): a guard opened on dbGravacao() is a
// savepoint of the edit's own transaction, and the Post commits both.
//
// Waits: every connection that writes waits at most Conexao::EsperaTravaSegundos for a row
// that another connection holds, then fails with "Registro sendo editado por outro usuario.";
// a value a column cannot hold fails with a message that names the field (MensagemBanco).
//
// Writing: Post writes only the changed columns, as bound values, to the row found by the
// table's primary key (tables without a key: by every column's old value, one row); a
// new row leaves NULL columns to their defaults and gets its auto-increment value back.
// A failed Post leaves the dataset in edit/insert with the typed values (and the lock).
//
// Reading: a Tabela reads windows of rows (setTamanhoJanela, 500 by default) in the order
// given, continuing from the last row of the previous window; RecordCount is a COUNT(*).
// Rows read are kept until Refresh, Post, Delete, a new order or a master's move; rows
// written by other workstations appear after Refresh.

class Dataset;

// Value of one field of the current record (or of the record being calculated).
// A light handle: copy it freely; it reads and writes through its dataset.
class Campo
{
public:
    Campo() = default;
    Campo(Dataset *ds, int coluna) : m_ds(ds), m_col(coluna) {}

    bool isValid() const { return m_ds && m_col >= 0; }
    explicit operator bool() const { return isValid(); }
    QString nome() const;
    QMetaType tipo() const;

    QVariant Value() const;
    QString AsString() const;      // null -> ""; dates as dd/MM/yyyy; numbers with "."
    int AsInteger() const;         // null -> 0
    qint64 AsLargeInt() const;
    double AsFloat() const;        // null -> 0
    QDate AsDate() const;          // null -> invalid date
    bool IsNull() const;

    // Setters work in edit/insert state (and on calculated fields while they are
    // calculated); otherwise they are refused and the dataset's error is set.
    void setValue(const QVariant &v);
    void setAsString(const QString &s);   // "" on a non-text field -> NULL
    void setAsInteger(int v);
    void setAsFloat(double v);
    void setAsDate(const QDate &d);       // invalid date -> NULL
    void Clear();

private:
    Dataset *m_ds = nullptr;
    int m_col = -1;
};

// A named parameter (":ano") of a query.
class Parametro
{
public:
    QVariant Value() const { return m_valor; }
    void setValue(const QVariant &v) { m_valor = v; }
    void setAsString(const QString &s) { m_valor = s; }
    void setAsInteger(int v) { m_valor = v; }
    void setAsFloat(double v) { m_valor = v; }
    void setAsDate(const QDate &d);
    void Clear() { m_valor = QVariant(); }
    QString AsString() const { return m_valor.toString(); }
    int AsInteger() const { return m_valor.toInt(); }

private:
    QVariant m_valor;
};

// Rows handed to a batch calculation (OnCalcLote): every row just read by the dataset
// (a window of a table, the whole result of a query, or the one row just saved).
class LoteCalculo
{
public:
    LoteCalculo(Dataset &ds, QList<QList<QVariant> *> linhas) : m_ds(ds), m_linhas(std::move(linhas)) {}
    int tamanho() const { return int(m_linhas.size()); }
    QVariant valor(int i, const QString &campo) const;
    void define(int i, const QString &campo, const QVariant &v);
    // Distinct non-null values of a field over the batch, for an "IN (...)" list.
    QVariantList distintos(const QString &campo) const;

private:
    Dataset &m_ds;
    QList<QList<QVariant> *> m_linhas;
};

// Counters of the whole process (tests and the start-up benchmark read them).
struct ContadoresDataset
{
    qint64 consultas = 0;     // statements run by the layer (reads, writes, calculations)
    qint64 linhasLidas = 0;   // rows of datasets read from the server
};

class Dataset : public QObject
{
    Q_OBJECT
public:
    enum Estado { Inativo, Navegando, Editando, Inserindo };
    enum class TipoCampo { Dados, Calculado, Lookup };

    explicit Dataset(const QString &conexao, QObject *pai = nullptr);
    ~Dataset() override;

    QString conexao() const { return m_conexao; }
    QSqlDatabase db() const;

    // --- cursor --------------------------------------------------------------
    bool Open();
    void Close();
    bool Active() const { return m_estado != Inativo; }
    void setActive(bool a) { a ? (void)Open() : Close(); }
    bool Refresh();                       // reads again; a table keeps its current record

    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof();
    bool Bof();
    bool IsEmpty();
    int RecNo();                          // 1-based; 0 when there is no record
    void setRecNo(int n);
    int RecordCount();

    enum OpcaoLocalizar { Exata = 0, Parcial = 1 };   // Parcial: text fields start with the value
    bool Locate(const QStringList &campos, const QVariantList &valores, int opcoes = Exata);
    bool Locate(const QString &campo, const QVariant &valor, int opcoes = Exata)
    {
        return Locate(QStringList{campo}, QVariantList{valor}, opcoes);
    }

    // --- fields --------------------------------------------------------------
    Campo FieldByName(const QString &nome);   // unknown name: invalid handle, warning
    Campo FindField(const QString &nome);     // unknown name: invalid handle, no warning
    Campo Fields(int i) { return Campo(this, i); }
    int FieldCount() const { return int(m_colunas.size()); }
    QStringList nomesCampos() const;
    TipoCampo tipoCampo(int col) const;

    // Calculated and lookup fields are declared before Open. On a Tabela, a calculated
    // field named like a column of the table takes the column's place: the column is
    // then neither read nor written through this dataset.
    void adicionaCalculado(const QString &nome, QMetaType tipo = QMetaType::fromType<QString>());
    // A name shown beside a code: value of tabela.colunaResultado on the row whose
    // tabela.colunaChave equals this dataset's campoChave. Read for a whole batch of
    // rows at once (one statement per window of rows), never one statement per row.
    void adicionaLookup(const QString &nome, const QString &campoChave, const QString &tabela,
                        const QString &colunaChave, const QString &colunaResultado);

    // --- editing -------------------------------------------------------------
    Estado State() const { return m_estado; }
    bool Edit();
    bool Insert();
    bool Append();
    bool Post();
    void Cancel();
    bool Delete();
    bool Modified() const { return m_modificado; }

    // Read-only switch of this dataset; SomenteLeituraGeral applies to every dataset
    // of the process (a user of type "V": nothing can be changed through the layer).
    void setSomenteLeitura(bool s) { m_somenteLeitura = s; }
    bool somenteLeitura() const { return m_somenteLeitura || s_somenteLeituraGeral; }
    static void defineSomenteLeituraGeral(bool s) { s_somenteLeituraGeral = s; }
    static bool somenteLeituraGeral() { return s_somenteLeituraGeral; }
    static QString mensagemSomenteLeitura();

    QString UltimoErro() const { return m_erro; }
    // Whether the last open or read of rows failed (UltimoErro() says why): the dataset holds
    // nothing read, which is not an empty table, until it is opened or refreshed again.
    bool leituraFalhou() const { return m_leituraFalhou; }

    // What the program does when a dataset cannot be opened (the server is down, a statement
    // failed): by default nothing but UltimoErro(); the program shows the message, so a window
    // never shows an empty list as if the table had no rows.
    static void defineAvisoFalhaAbertura(std::function<void(const QString &mensagem)> aviso);
    // Reports rows that could not be read by another reader of a list (a paged list) where a
    // failed open is, once the current event is done.
    static void avisaFalhaLeitura(const QString &mensagem);

    // --- events --------------------------------------------------------------
    using Evento = std::function<void(Dataset &)>;
    using Guarda = std::function<bool(Dataset &)>;   // false stops the operation quietly
    Guarda BeforeInsert, BeforePost, BeforeDelete;
    Evento OnNewRecord, AfterInsert, AfterPost, AfterDelete, AfterScroll, AfterCancel;
    // Edit refused (row held by another connection, row gone): the handler may rewrite
    // the message, which UltimoErro() then gives.
    std::function<void(Dataset &, QString &mensagem)> OnEditError;
    // Calculated fields of one row: FieldByName reads and writes the row being calculated.
    Evento OnCalcFields;
    // Calculated fields of a batch of rows at once (one statement for the batch).
    std::function<void(Dataset &, LoteCalculo &)> OnCalcLote;

    // --- model support -------------------------------------------------------
    // Value of a column at a position without moving the cursor (reads its window).
    QVariant valorEm(int linha, int coluna);
    int linhaAtual() const { return m_pos; }
    // Position where the record being inserted is shown (-1 when not inserting).
    int linhaInsercao() const { return m_estado == Inserindo ? m_posInsercao : -1; }
    bool setValorCampo(int coluna, const QVariant &v);

    static ContadoresDataset contadores();
    static void zeraContadores();

    // The connection this dataset's writes go to now: the edit's own while it holds a row
    // lock, else the shared one. A guard opened on it takes part in the record's save.
    QSqlDatabase dbGravacao() const;

    // A value as a column of the type holds it: a text read as a date (dd/MM/yyyy or ISO) or a
    // number ("," or "."); null for null, and for a date or number text that does not convert.
    static QVariant converte(const QVariant &v, QMetaType tipo);

signals:
    void estadoMudou();        // open/close, edit, insert, post, cancel
    void registroMudou();      // scrolled to another record
    void dadosMudaram();       // rows read again (refresh, post, delete, reopen)
    void campoMudou(int coluna);

protected:
    using Linha = QList<QVariant>;
    struct Coluna
    {
        QString nome;
        QMetaType tipo;
        TipoCampo tipoCampo = TipoCampo::Dados;
        bool autoInc = false;
        QString lkCampo, lkTabela, lkChave, lkResultado;
    };
    friend class Campo;
    friend class LoteCalculo;

    // What a kind of dataset provides.
    virtual bool abreFonte() = 0;                       // columns (data ones) into m_colunas
    virtual void fechaFonte() {}
    virtual int totalLinhas() = 0;                      // may run a count
    virtual const Linha *linhaEm(int pos) = 0;          // nullptr past the end
    virtual bool localizaFonte(const QStringList &campos, const QVariantList &valores, int opcoes, int &pos);
    virtual void esqueceLinhas() = 0;                   // drop what was read
    // After a successful write: the stored row (re-read) and its new position.
    virtual int aposGravar(const Linha &gravada, bool inclusao, int posAntiga) = 0;
    virtual void aposExcluir(int pos) = 0;
    virtual bool escreveNaFonte() const { return !m_tabelaEscrita.isEmpty(); }
    virtual bool emMemoria() const { return false; }     // rows changed only in memory
    virtual bool gravaMemoria(Linha &, bool) { return true; }
    virtual bool recarregaFonte() { return true; }       // Refresh: read the source again
    virtual int posicaoDoRegistro(const Linha &) { return m_pos; }   // where a record is now

    // Writing to a table of the server by its key (tables and updatable queries).
    bool carregaMetaEscrita(const QString &tabela);
    // Locks the row; with 'atual', also reads its stored values (data columns) under the lock.
    bool travaLinha(const Linha &linha, Linha *atual = nullptr);
    virtual void aposTravar(Linha &) {}   // the row as stored, read under the lock
    bool abreTransacaoTrava();
    // Ends the lock: commits what was written under it ('gravar') or rolls it back.
    bool liberaTrava(bool gravar);
    bool gravaAlteracao(const Linha &original, const Linha &nova);
    bool gravaInclusao(Linha &nova);
    bool excluiLinha(const Linha &linha);
    QString condicaoChave(const Linha &linha, QVariantList &valores, const QString &prefixo) const;

    void preparaColunas(const QList<Coluna> &dados);
    void calculaLinhas(const QList<Linha *> &linhas);
    bool executa(class QSqlQuery &q, const QString &sql, const QVariantList &valores);
    static void contaLinhas(qint64 n);
    void erro(const QString &m) { m_erro = m; }
    Linha *linhaAtiva();
    const Linha *linhaCorrente();
    void mudaPosicao(int pos);
    void aposRolar();
    static QString citado(const QString &id);

    QString m_conexao;
    QList<Coluna> m_colunas;
    QHash<QString, int> m_indice;          // lower-case name -> column
    QList<Coluna> m_extras;                // calculated and lookup fields declared
    Estado m_estado = Inativo;
    int m_pos = 0;
    bool m_eof = true, m_bof = true, m_eofPendente = false;
    Linha m_buffer, m_original;
    int m_posInsercao = -1;
    bool m_modificado = false;
    Linha *m_linhaCalc = nullptr;
    bool m_somenteLeitura = false;
    bool m_travado = false;
    std::unique_ptr<Transacao> m_transacao;   // the edit's own transaction, on its lock connection
    int m_numeroTrava = 0;
    QString m_erro;
    bool m_leituraFalhou = false;
    int m_naoRolar = 0;

    // write target
    QString m_tabelaEscrita;
    QStringList m_chave;                   // key columns; empty: every column (no key)

    // master-detail (filled by Tabela)
    Dataset *m_mestre = nullptr;
    QStringList m_camposMestre, m_camposDetalhe;

    static bool s_somenteLeituraGeral;
};

// A cursor on a whole table of the server, ordered by columns, read in windows of rows
// as they are needed: Open reads nothing but the table's columns; RecordCount runs a
// count; moving reads the window of rows around the position.
class Tabela : public Dataset
{
    Q_OBJECT
public:
    Tabela(const QString &conexao, const QString &tabela, QObject *pai = nullptr);

    QString nomeTabela() const { return m_tabela; }
    // Order as column names separated by ";" ("Data;Turma;Disciplina"); empty: the key.
    // The key columns are added at the end so every row has one place. Changing the order
    // of an open table keeps the current record current.
    void defineOrdem(const QString &campos);
    QString ordem() const { return m_ordem; }
    // Detail of a master dataset: rows whose camposDetalhe equal the master's camposMestre
    // on the master's current record. Follows the master as it moves (reading nothing
    // until its own rows are needed); new rows get the master's values.
    void defineMestre(Dataset *mestre, const QString &camposMestre, const QString &camposDetalhe);
    // Rows of the table that meet a condition: a boolean SQL expression over its columns, written
    // in code, with "?" where each of 'valores' is bound, in order ("professor = ?"). The cursor
    // reads, counts, finds and places the rows it writes among those rows only; an empty
    // condition lifts the filter. Changing it on an open table drops a pending insert or edit and
    // goes back to the first row.
    void defineFiltro(const QString &condicao, const QVariantList &valores = {});
    QString filtro() const { return m_filtro; }
    void setTamanhoJanela(int n) { m_janela = qMax(1, n); }

protected:
    bool abreFonte() override;
    int totalLinhas() override;
    const Linha *linhaEm(int pos) override;
    bool localizaFonte(const QStringList &campos, const QVariantList &valores, int opcoes, int &pos) override;
    void esqueceLinhas() override;
    int aposGravar(const Linha &gravada, bool inclusao, int posAntiga) override;
    void aposExcluir(int pos) override;

    void aposTravar(Linha &linha) override;
    int posicaoDoRegistro(const Linha &linha) override { return posicaoDe(linha); }

private:
    void mestreMudou();
    void carregaJanela(int w);
    void calculaOrdem();
    QString filtroLinhas(QVariantList &valores) const;
    QString clausulaOrdem() const;
    int posicaoDe(const Linha &linha);
    QString condicaoOrdem(const Linha &linha, bool depois, QVariantList &valores) const;
    QString listaSelecao() const;

    QString m_tabela;
    QString m_ordem;
    QString m_filtro;
    QVariantList m_valoresFiltro;
    QStringList m_colunasOrdem;
    int m_janela = 500;
    QMap<int, QList<Linha>> m_janelas;     // window number -> rows
    int m_total = -1;                      // -1: not counted
    int m_fim = -1;                        // known end (first missing position) or -1
};

// SQL opened on demand; the text can be replaced while closed; named parameters
// (":ano") are set with ParamByName before Open/ExecSQL. Open reads the whole result.
// With defineTabelaAtualizacao the rows can be edited and saved to that table by its key
// (the key columns must be in the result).
class ConsultaSql : public Dataset
{
    Q_OBJECT
public:
    explicit ConsultaSql(const QString &conexao, const QString &sql = QString(), QObject *pai = nullptr);

    QString SQL() const { return m_sql; }
    void setSQL(const QString &sql);
    Parametro &ParamByName(const QString &nome);
    QStringList nomesParametros() const { return m_nomesParam; }
    bool ExecSQL();                    // a statement that returns no rows
    int RowsAffected() const { return m_afetadas; }
    QVariant lastInsertId() const { return m_ultimoId; }
    void defineTabelaAtualizacao(const QString &tabela) { m_tabelaAtualizacao = tabela; }

protected:
    bool abreFonte() override;
    int totalLinhas() override { return int(m_linhas.size()); }
    const Linha *linhaEm(int pos) override;
    void esqueceLinhas() override {}
    bool recarregaFonte() override;
    int aposGravar(const Linha &gravada, bool inclusao, int posAntiga) override;
    void aposExcluir(int pos) override;

    QList<Linha> m_linhas;

private:
    bool executaSql(class QSqlQuery &q);
    QString m_sql;
    QStringList m_nomesParam;
    QMap<QString, Parametro> m_params;
    int m_afetadas = -1;
    QVariant m_ultimoId;
    QString m_tabelaAtualizacao;
};

// Rows kept in memory only, filled by code (print data, working lists); ordered by a field.
class TabelaMemoria : public ConsultaSql
{
    Q_OBJECT
public:
    explicit TabelaMemoria(QObject *pai = nullptr);
    // Columns; a column named in autoIncremento numbers new rows 1, 2, ...
    void defineCampo(const QString &nome, QMetaType tipo);
    void defineAutoIncremento(const QString &campo) { m_autoInc = campo; }
    void defineOrdem(const QString &campo) { m_campoOrdem = campo; }
    // Deletes every row (open or closed).
    void EmptyTable();

protected:
    bool abreFonte() override;
    void fechaFonte() override { m_linhas.clear(); }
    bool escreveNaFonte() const override { return false; }
    bool emMemoria() const override { return true; }
    bool gravaMemoria(Linha &nova, bool inclusao) override;
    bool recarregaFonte() override { return true; }
    int aposGravar(const Linha &gravada, bool inclusao, int posAntiga) override;

private:
    QList<Coluna> m_definidas;
    QString m_autoInc, m_campoOrdem;
    qint64 m_proximo = 1;
};
