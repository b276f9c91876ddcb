#pragma once
#include "Banco.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <utility>

// The rows of one SELECT shown in a grid a page at a time. Each read runs the statement with
// "limit <page> offset <rows read>", so the server sends only the rows the grid shows; a view
// asks for the next page when the user scrolls to the end of the rows read (canFetchMore,
// fetchMore). The statement must end with an ORDER BY that gives every row one place, or a
// page could repeat or skip rows of the previous one. Read-only.
//
//   ConsultaPaginada modelo;
//   grade->setModel(&modelo);
//   if (!modelo.abre(QStringLiteral("ADConnection"), sql, {{QStringLiteral(":nome"), nome}}, 25))
//       Mensagens::erro(modelo.ultimoErro());
class ConsultaPaginada : public QAbstractTableModel
{
    Q_OBJECT
public:
    using Valores = ::Valores;
    // Rows of one read, at most.
    static constexpr int kMaximoPorLeitura = 200;

    explicit ConsultaPaginada(QObject *pai = nullptr);

    // Runs the statement (values bound by name) on the named connection and reads its first
    // page of porLeitura rows (1 to kMaximoPorLeitura). False with the database's message in
    // ultimoErro(); the model is then empty.
    bool abre(const QString &conexao, const QString &sql, const Valores &valores, int porLeitura);
    // Forgets the statement and its rows.
    void clear();
    QString ultimoErro() const { return m_erro; }
    int linhasPorLeitura() const { return m_porLeitura; }
    // Statements run on the server since the model was made (tests, benchmarks).
    int leituras() const { return m_leituras; }

    // The names of the columns, and the names and values of a row (empty past the end).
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

    QString m_conexao;
    QString m_sql;
    Valores m_valores;
    int m_porLeitura = 1;
    QSqlRecord m_campos;
    QList<QList<QVariant>> m_linhas;
    bool m_fim = true;
    int m_leituras = 0;
    QString m_erro;
};
