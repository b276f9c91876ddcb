#pragma once
#include <QSqlDatabase>
#include <QString>

// One transaction of a multi-row change of the grade routines (a class, a student): begun
// when made, rolled back when it goes out of scope without confirma(). It refuses to begin
// while a dataset of the same connection holds a row in edit, since that edit's transaction
// would be committed or rolled back with it.
class TransacaoNotas
{
public:
    explicit TransacaoNotas(QSqlDatabase db);
    ~TransacaoNotas();
    TransacaoNotas(const TransacaoNotas &) = delete;
    TransacaoNotas &operator=(const TransacaoNotas &) = delete;

    bool iniciada() const { return m_iniciada; }
    bool confirma();
    // The database's message when it did not begin or commit.
    QString erro() const { return m_erro; }

private:
    QSqlDatabase m_db;
    bool m_iniciada = false;
    QString m_erro;
};
