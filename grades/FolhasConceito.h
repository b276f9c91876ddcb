#pragma once
#include <QList>
#include <QString>
#include <array>
#include <memory>
#include <optional>

class Relatorio;

// The two sheets of remote-teaching marks ("APNPs").

struct CabecalhoConceito
{
    int ano = 0;
    QString professor, disciplina, turma;
};

// A blank sheet of one bimester: the students and empty cells. 'bimestre': the item chosen
// (6 for the general exam).
std::unique_ptr<Relatorio> FolhaBimestreVazia(const CabecalhoConceito &cab, int bimestre,
                                               const QList<std::pair<QString, QString>> &alunos /* code, name */);

// The general sheet: the sum of each bimester, their total and mean (the total divided by 5),
// and the general exam. Without marks ('semNotas') the values are left for the teacher to fill.
struct LinhaGeral
{
    QString codigo, nome;
    std::array<std::optional<qint64>, 5> bimestre;   // hundredths; empty: nothing entered
    std::optional<qint64> provao;
    qint64 total() const;    // the bimesters above 0
    qint64 media() const;    // total / 5 in hundredths, half up: what the pass mark is compared with
    qint64 mediaDecimos() const;    // total / 5 in tenths, half up: what the sheet prints
};
std::unique_ptr<Relatorio> FolhaGeralMedia(const CabecalhoConceito &cab, const QList<LinhaGeral> &linhas,
                                            bool semNotas, qint64 mediaAno);
