#pragma once
#include <QSqlDatabase>

// The rows the server reads for one connection between two points: the session's
// Handler_read_rnd_next (rows read in table order: scans) and Handler_read_next (rows read
// in index order), less what reading the counters itself costs. Tells a statement that reads
// the rows it needs through an index from one that goes through a table.
//
//   LeiturasServidor leituras(db);
//   leituras.zera();
//   ProcessaGradeTurma(db, 2023, turma);
//   QVERIFY(leituras.lidas().total() <= 10 * linhasDaTurma);
class LeiturasServidor
{
public:
    struct Lidas
    {
        qint64 varridas = 0;    // Handler_read_rnd_next
        qint64 porIndice = 0;   // Handler_read_next
        qint64 total() const { return varridas + porIndice; }
    };

    explicit LeiturasServidor(const QSqlDatabase &db);
    void zera();
    // Rows read since zera().
    Lidas lidas() const;

private:
    Lidas le() const;
    QSqlDatabase m_db;
    Lidas m_inicio, m_custo;
};
