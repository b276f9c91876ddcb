/*
 * Offers the four student sheets for printing and turns the choice into a report. The constructor
 * lays out the year, the sheets and the letterhead box; escolhida maps the checked button to a
 * Ficha, and Impressao completes the data it is given and calls the builder of that sheet. The
 * panel connects neither of its buttons, so whoever creates it must link BtImprimir and BtFechar.
 */
#include "PainelFichas.h"

#include "ComumJanelas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TPainelFichas::TPainelFichas(Uso uso, QWidget *pai)
    : QGroupBox(QStringLiteral("FICHA DE MATRÍCULA / REMATRÍCULA"), pai), m_uso(uso)
{
    setObjectName(QStringLiteral("PnFicha"));
    auto *l = new QVBoxLayout(this);
    auto *linhaAno = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Ano"), this);
    EditAno = new QLineEdit(this);
    EditAno->setObjectName(QStringLiteral("EditAno"));
    // Limits the length only; the text goes into the titles as typed.
    EditAno->setMaxLength(4);
    EditAno->setMaximumWidth(70);
    rotulo->setBuddy(EditAno);
    linhaAno->addWidget(rotulo);
    linhaAno->addWidget(EditAno);
    linhaAno->addStretch(1);
    l->addLayout(linhaAno);
    // the register's and the blank window's captions differ by a blank
    const QStringList textos =
        uso == Uso::Aluno
            ? QStringList{QStringLiteral("Ficha de Matrícula"), QStringLiteral("Ficha de Rematrícula/Matrícula "),
                          QStringLiteral("Ficha de Rematrícula/Matrícula (verso) "),
                          QStringLiteral("Declaração de Aluno em Continnum")}
            : QStringList{QStringLiteral("Ficha de Matrícula"), QStringLiteral("Ficha de Rematrícula/Matrícula"),
                          QStringLiteral("Ficha de Rematrícula/Matrícula (verso) "),
                          QStringLiteral("Declaração de Aluno em Continnum")};
    // The group keeps the choice exclusive. A button's position must equal its value in Ficha,
    // from 0 for Matricula to 3 for Declaracao, so a new sheet goes to the same place in both
    // lists of captions and in the enum. No button is checked here, which leaves the panel without
    // a choice at first.
    auto *grupo = new QButtonGroup(this);
    for (int i = 0; i < textos.size(); ++i) {
        auto *r = new QRadioButton(textos[i], this);
        r->setObjectName(QStringLiteral("RbFicha%1").arg(i));
        grupo->addButton(r, i);
        Opcoes << r;
        l->addWidget(r);
    }
    CkSemTimbre = new QCheckBox(QStringLiteral("Papel sem o timbre"), this);
    CkSemTimbre->setObjectName(QStringLiteral("CkSemTimbre"));
    l->addWidget(CkSemTimbre);
    auto *barra = new QHBoxLayout;
    barra->addStretch(1);
    BtImprimir = BotaoBarra(this, barra, QStringLiteral("Imprimir"), QStringLiteral("BtImprimir"));
    BtFechar = BotaoBarra(this, barra, QStringLiteral("Fechar"), QStringLiteral("BtFecharFicha"));
    l->addLayout(barra);
}

// Casts the position of the checked button straight to the enum: with the third one checked, i is
// 2 and the result is Ficha::Verso.
TPainelFichas::Ficha TPainelFichas::escolhida() const
{
    for (int i = 0; i < Opcoes.size(); ++i)
        if (Opcoes[i]->isChecked())
            return Ficha(i);
    return Ficha::Nenhuma;
}

// Works on its own copy of dados, so the title and letterhead set here do not reach the caller's
// data.
std::unique_ptr<Relatorio> TPainelFichas::Impressao(DadosFicha dados) const
{
    const QString ano = EditAno->text();
    // the blank forms' re-enrolment title has two blanks before the year
    const QString rematricula = m_uso == Uso::Aluno ? QStringLiteral("FICHA DE REMATRÍCULA / MATRÍCULA ")
                                                    : QStringLiteral("FICHA DE REMATRÍCULA / MATRÍCULA  ");
    // The box states the opposite of the field: checked means paper without the letterhead, hence
    // comTimbre false.
    dados.comTimbre = !CkSemTimbre->isChecked();
    switch (escolhida()) {
    case Ficha::Matricula:
        dados.titulo = QStringLiteral("FICHA DE MATRÍCULA ") + ano;
        return FichaMatriculaFrente(dados);
    case Ficha::Rematricula:
        dados.titulo = rematricula + ano;
        return FichaMatriculaFrente(dados);
    case Ficha::Verso:
        // The back carries the same title as the re-enrolment front, so the two match when printed
        // for the same year: for a student and 2024, both read "FICHA DE REMATRÍCULA / MATRÍCULA
        // 2024".
        dados.titulo = rematricula + ano;
        return FichaMatriculaVerso(dados);
    // The declaration takes no title or year from the panel; dados.titulo goes on as the caller
    // gave it.
    case Ficha::Declaracao:
        return DeclaracaoContinuum(dados);
    case Ficha::Nenhuma:
        break;
    }
    return nullptr;
}
