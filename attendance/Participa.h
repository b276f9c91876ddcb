#pragma once
#include "ContagemFaltas.h"
#include "Janela.h"

#include <memory>

class QCheckBox;
class QPushButton;
class QSpinBox;
class QSqlDatabase;
class Relatorio;
class TXDBDateEdit;

// "Frequência para participantes de programa social": the days attended in a period by every
// student of the register taking part in a social programme, and the attendance percentage.
// With "Considerar falta do transporte como frequencia" a day the student was absent counts as
// attended when a trip of the student's route was recorded as not made that day. A teacher
// lists the students enrolled in the teacher's classes of the working year.
class TF_Participa : public TJanela
{
    Q_OBJECT
public:
    explicit TF_Participa(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());
    ~TF_Participa() override;

    // Leaving the second date: the weekdays of the period into "Dias letivos".
    void DataFinalSaiu();
    // "Visualizar": the list and its preview; the lines stay in linhas().
    void BtVisualizarClick();
    const QList<ContagemFaltas::LinhaParticipa> &linhas() const { return m_linhas; }

    TXDBDateEdit *DataInicial = nullptr, *DataFinal = nullptr; // "Período"
    QSpinBox *DiasLetivo = nullptr;                            // "Dias letivos"
    QCheckBox *CkTransporte = nullptr;                         // "Considerar falta do transporte como frequencia"
    QPushButton *BtVisualizar = nullptr, *BtFecha = nullptr;

private:
    QList<ContagemFaltas::LinhaParticipa> m_linhas;
};

extern TF_Participa *F_Participa;

// The print "FREQUÊNCIA DE ALUNOS PARTICIPANTES DE PROGRAMAS SOCIAIS": the school header, the
// period caption [Participacao], the columns Aluno ("Código"), Nome ("Aluno"), DiasFrequente
// ("Dias Freq"), FaltaTransporte ("Falta Transp"), Frequencia ("% Frequência", "##0.00") and
// "Quantidade de Registros:".
std::unique_ptr<Relatorio> TF_R7(const QSqlDatabase &db, const QList<ContagemFaltas::LinhaParticipa> &linhas,
                                 const QString &periodo);
