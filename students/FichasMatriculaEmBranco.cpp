/*
 * Shows the panel where a blank sheet is chosen and previews that sheet. The print button runs
 * BtImprimirClick, which gets the report from Impressao and hands it on to the preview. Impressao
 * itself opens no window, so the report can be had without one.
 */
#include "FichasMatriculaEmBranco.h"

#include "ComumJanelas.h"
#include "Contexto.h"
#include "Dm_Base.h"
#include "IniFile.h"
#include "PainelFichas.h"
#include "Pasta.h"
#include "Relatorio.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QVBoxLayout>

TF_FichasMat::TF_FichasMat(QWidget *pai) : TJanela(pai)
{
    setObjectName(QStringLiteral("F_FichasMat"));
    setWindowTitle(QStringLiteral("Ficha de Matrícula"));
    auto *l = new QVBoxLayout(this);
    Painel = new TPainelFichas(TPainelFichas::Uso::EmBranco, this);
    l->addWidget(Painel);
    connect(Painel->BtImprimir, &QPushButton::clicked, this, [this] { mostraPrevia(BtImprimirClick()); });
    connect(Painel->BtFechar, &QPushButton::clicked, this, &QDialog::close);
}

void TF_FichasMat::aoMostrar() { Painel->EditAno->setText(QString::number(Contexto().AnoBase)); }

std::unique_ptr<Relatorio> TF_FichasMat::Impressao() const
{
    // the forms are dated by hand in the town new students are given
    const QString padroes = Pasta::noPrograma(QStringLiteral("padroes.ini"));
    // The school's headers and logos come from the database, but the town and state of the date
    // line come from padroes.ini.
    return Painel->Impressao(DadosFichaEmBranco(Dm_Base->TEmpresa->db(),
                                                leIni(padroes, QStringLiteral("Aluno"), QStringLiteral("CidadePadraoAluno")),
                                                leIni(padroes, QStringLiteral("Aluno"), QStringLiteral("EstadoPadraoAluno"))));
}

QPrintPreviewDialog *TF_FichasMat::BtImprimirClick()
{
    std::unique_ptr<Relatorio> r = Impressao();
    // The report changes owner here, so r is empty afterwards and nothing may use it past this
    // line.
    return r ? Relatorio::previa(std::move(r), this) : nullptr;
}
