#pragma once
#include "Janela.h"
#include "ProvaFinal.h"

#include <QList>
#include <QVariantMap>
#include <memory>

class LoteRelatorios;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class TCampoBusca;

// The minutes of results per period of a class: the year, the class chosen with the search
// dialog and the preview of the minutes (AtaUnidade::ata), coloured with the pass mark of the
// year chosen.
class TF_Ata : public TJanela
{
    Q_OBJECT
public:
    explicit TF_Ata(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());

    void BitBtn1Click();
    // The minutes of the class and year chosen as "Visualizar" shows them; null after the
    // message when there is no class chosen, no student or a failed read.
    std::unique_ptr<LoteRelatorios> monta();

    QString codigoTurma() const;
    // The rows of the last minutes built.
    const QList<QVariantMap> &linhas() const { return m_linhas; }

    QSpinBox *A_Base = nullptr;
    TCampoBusca *Turma = nullptr;
    QLineEdit *Edit1 = nullptr;          // the chosen class's description
    QToolButton *SpeedButton1 = nullptr; // the search dialog
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;

protected:
    void aoMostrar() override;

private:
    QList<QVariantMap> m_linhas;
};
