#pragma once
#include "Banco.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

// The rows of one SELECT shown in a grid a page at a time, read by key: each page after the first
// asks for the rows whose order values come after those of the last row read ("... and
// (Aluno > :a or (Aluno = :a and Codigo > :c)) order by Aluno, Codigo limit <page>"), so every
// page is one short statement the server answers from the order's index, however far down the
// list it is. A view asks for the next page when the user scrolls to the end of the rows read
// (canFetchMore, fetchMore). Read-only.
//
// The statement ends with its WHERE clause (no ORDER BY, no LIMIT): the page's condition is
// joined to it with AND. The order is given apart, as expressions of the statement with the
// result column that holds each value; its last keys must give every row one place (a code),
// or a page could skip rows that share the order values of the last row read. A key that the
// list does not show is selected as one of the statement's last columns and hidden ('ocultas').
// The values of the last row are bound and compared by the server as it orders the rows: in
// the column's collation, where names that differ only in accents or case are equal and the
// next key orders them; NULL values sort first.
//
//   ConsultaPaginada modelo;
//   grade->setModel(&modelo);
//   const QString sql = QStringLiteral("select Codigo, Aluno from taluno where upper(Aluno) like :nome");
//   if (!modelo.abre(QStringLiteral("ADConnection"), sql, {{QStringLiteral(":nome"), nome}},
//                    {{QStringLiteral("Aluno")}, {QStringLiteral("Codigo")}}, 25))
//       Mensagens::erro(modelo.ultimoErro());
class ConsultaPaginada : public QAbstractTableModel
{
    Q_OBJECT
public:
    using Valores = ::Valores;
    // One key of the order: an expression of the statement ("tturma.Codigo", "aluno1") and the
    // name of the result column that holds its value (by default the expression without its
    // table: "Codigo", "aluno1").
    struct Chave
    {
        QString expressao;
        QString coluna;
        Chave(const QString &e, const QString &c = QString())
            : expressao(e), coluna(c.isEmpty() ? e.section(u'.', -1) : c)
        {}
        Chave(const char *e) : Chave(QString::fromUtf8(e)) {}
    };
    // Rows of one read, at most.
    static constexpr int kMaximoPorLeitura = 200;

    explicit ConsultaPaginada(QObject *pai = nullptr);

    // Runs the statement (values bound by name) on the named connection in the order of the
    // keys and reads its first page of porLeitura rows (1 to kMaximoPorLeitura); the last
    // 'ocultas' columns of the statement are read but not shown. False with the database's
    // message in ultimoErro(); the model is then empty.
    bool abre(const QString &conexao, const QString &sql, const Valores &valores, const QList<Chave> &ordem,
              int porLeitura, int ocultas = 0);
    // Forgets the statement and its rows.
    void clear();
    // Captions of the shown columns, in their order, in place of the column names (a column
    // past the list keeps its name); kept until changed.
    void defineTitulos(const QStringList &titulos);
    QString ultimoErro() const { return m_erro; }
    int linhasPorLeitura() const { return m_porLeitura; }
    // Statements run on the server since the model was made (tests, benchmarks).
    int leituras() const { return m_leituras; }

    // The names of the columns, and the names and values of a row (empty past the end); hidden
    // columns included.
    QSqlRecord record() const { return m_campos; }
    QSqlRecord record(int linha) const;

    int rowCount(const QModelIndex &pai = QModelIndex()) const override;
    int columnCount(const QModelIndex &pai = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &pai = QModelIndex()) const override;
    void fetchMore(const QModelIndex &pai = QModelIndex()) override;

signals:
    // A page after the first could not be read (the rows read stay).
    void falhaLeitura(const QString &mensagem);

private:
    // Reads the page after the rows read into lidas; false with the message in m_erro.
    bool leProxima(QList<QList<QVariant>> &lidas);
    // The condition of the rows after 'ultima' in the order, its values added to 'valores'.
    QString depoisDe(const QList<QVariant> &ultima, Valores &valores) const;

    QString m_conexao;
    QString m_sql;
    Valores m_valores;
    QList<Chave> m_ordem;
    QList<int> m_colunasOrdem; // the result column of each key
    int m_ocultas = 0;
    int m_porLeitura = 1;
    QSqlRecord m_campos;
    QStringList m_titulos;
    QList<QList<QVariant>> m_linhas;
    bool m_fim = true;
    int m_leituras = 0;
    QString m_erro;
};
