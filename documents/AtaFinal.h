#pragma once
#include "Janela.h"
#include "TabelaAtaFinal.h"

#include <memory>

class LoteRelatorios;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QToolButton;
class Relatorio;
class TCampoBusca;
class TXDBDateEdit;

// The minutes of the final results of a class in a reference year: the class chosen with the
// search dialog, the date and the class's wording of the opening sentence, and the synthetic or
// analytic print. Each run reads the reference year's settings for itself: the working year's
// pass marks stay as they are.
class TF_AtaFinal : public TJanela
{
    Q_OBJECT
public:
    explicit TF_AtaFinal(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());
    ~TF_AtaFinal() override;

    // "Imprimir": the version chosen in "Relação ".
    void Bt1Click();
    // "Exportar": the analytic minutes as a spreadsheet in the documents folder; false after the
    // message when there is nobody to list or the file could not be written.
    bool BitBtn1Click();
    // "Continuum curricular": the class's wording from the class's name.
    void RadioGroup1Click();

    // The analytic minutes as "Imprimir" shows them; null after the message when there is nobody
    // to list or a read failed.
    std::unique_ptr<LoteRelatorios> montaAnalitica();
    // The synthetic minutes, likewise.
    std::unique_ptr<Relatorio> montaSintetica();

    QString codigoTurma() const;
    // The table of the last analytic run.
    const TabelaAtaFinal &tabela() const { return m_tabela; }
    // The opening sentence of the last analytic run.
    const QString &abertura() const { return m_abertura; }

    QSpinBox *_anobase = nullptr;
    TCampoBusca *Turma = nullptr;
    QLineEdit *Edit1 = nullptr;          // the chosen class's name
    QToolButton *SpeedButton1 = nullptr; // the search dialog
    TXDBDateEdit *Data1 = nullptr;       // "Data para o relatório"
    QButtonGroup *RadioGroup1 = nullptr; // "Continuum curricular": 0 Sim, 1 Não
    QLineEdit *Edit2 = nullptr;          // the class's wording in the opening sentence
    QButtonGroup *RadioGroup2 = nullptr; // "Relação ": 0 Sintética, 1 Analítica
    QPushButton *Bt1 = nullptr, *BitBtn1 = nullptr, *BitBtn2 = nullptr;
    QLabel *Label2 = nullptr;
    QProgressBar *Progresso1 = nullptr;

    static constexpr int Sim = 0, Nao = 1;
    static constexpr int Sintetica = 0, Analitica = 1;

protected:
    void aoMostrar() override;

private:
    // The results table of the class and year shown (the wait window meanwhile) and the heading
    // of the minutes; false after the message when there is nobody to list or a read failed.
    bool montaTabela(CabecalhoAtaFinal *cabecalho);
    // The failure of a run: the message with the reason.
    void falhou(const QString &erro);

    QString DescricaoGrau;
    TabelaAtaFinal m_tabela;
    QString m_abertura;
};
