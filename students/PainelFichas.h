#pragma once
#include "FichasAluno.h"

#include <QGroupBox>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The panel "FICHA DE MATRÍCULA / REMATRÍCULA": the year of the titles ("Ano"), the four
// sheets (none chosen at first), "Papel sem o timbre" and the buttons "Imprimir" and "Fechar".
// The student register fills the sheets with its student; the window of blank forms prints
// them empty, with titles of its own.
class TPainelFichas : public QGroupBox
{
    Q_OBJECT
public:
    enum class Ficha { Nenhuma = -1, Matricula, Rematricula, Verso, Declaracao };
    enum class Uso { Aluno, EmBranco };

    TPainelFichas(Uso uso, QWidget *pai = nullptr);

    Ficha escolhida() const;
    // The sheet chosen, for the data given (letterhead and title set from the panel); null
    // when no sheet is chosen.
    std::unique_ptr<Relatorio> Impressao(DadosFicha dados) const;

    QLineEdit *EditAno = nullptr;
    QList<QRadioButton *> Opcoes;   // in the order of Ficha
    QCheckBox *CkSemTimbre = nullptr;   // "Papel sem o timbre"
    QPushButton *BtImprimir = nullptr, *BtFechar = nullptr;

private:
    Uso m_uso;
};
