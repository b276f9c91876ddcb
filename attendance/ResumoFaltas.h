#pragma once
#include "ContagemFaltas.h"
#include "Janela.h"

#include <memory>

class QPushButton;
class QSqlDatabase;
class Relatorio;
class TXDBDateEdit;

// "Resumo de faltas no período": the "F" marks of every class and subject with roll-call rows
// in a date range (a subject without absences shows 0), printed one band per class. A teacher
// counts only the students enrolled in the teacher's classes of the working year.
class TF_ResumoFaltas : public TJanela
{
    Q_OBJECT
public:
    explicit TF_ResumoFaltas(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());
    ~TF_ResumoFaltas() override;

    // "Imprimir": the summary of the range and its preview; the lines stay in linhas().
    void BitBtn1Click();
    const QList<ContagemFaltas::LinhaResumo> &linhas() const { return m_linhas; }

    TXDBDateEdit *DateEdit1 = nullptr, *DateEdit2 = nullptr; // "Período" .. "a"
    QPushButton *BitBtn1 = nullptr;                          // "Imprimir"
    QPushButton *BtFechar = nullptr;

private:
    QList<ContagemFaltas::LinhaResumo> m_linhas;
};

extern TF_ResumoFaltas *F_ResumoFaltas;

// The print "RESUMO DE FALTAS NO PERÍODO" (A4 landscape): the school's two logos, the title, the
// period [ppLabel2], the captions "TURMA" and "DISCIPLINAS / FALTAS"; one band per class (and
// more for a class of more than nine subjects) on a background [ppShape1] white and grey by
// turns, with the class's name [dturma] and up to nine subjects with their absences, three per
// line: pairs ppLabel5/ppLabel6, 7/8, 10/9, 11/12, 13/14, 16/15, 17/18, 19/20, 22/21.
std::unique_ptr<Relatorio> Relato(const QSqlDatabase &db, const QList<ContagemFaltas::LinhaResumo> &linhas,
                                  const QString &periodo);
