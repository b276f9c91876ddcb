#pragma once
#include "ListaImpressa.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

class Relatorio;

// The page of a declaration of kinds 0 to 5 (RegrasDeclaracao.h).
struct PaginaDeclaracao
{
    int tipo = 0;
    QStringList memo; // the filled template (MontaDeclaracao)
    QDate hoje;
    int assinante = 0;              // 0 "Diretor(a)", 1 "Sub-diretor(a)", 2 "Secretário(a)"
    bool assinaturaDigital = false; // the signer's signature picture
    int timbre = 0;                 // 0 "Timbre 6º - 9º ano", 1 "Timbre EJA", 2 "Sem timbre"
    ListaImpressa::Escola escola;
};

// A column of the school record, whatever the case of its name.
QVariant ColunaEscola(const ListaImpressa::Escola &escola, const QString &coluna);

// The title of the page of a kind ("DECLARAÇÃO DE ESCOLARIDADE"); empty for the word-processor kind.
QString TituloDeclaracao(int tipo);

// The text of the page: the memo, an empty line, for kinds 0 to 4 the closing sentence, three
// empty lines and the place and date ("Cidade/UF,7 de Março de 2022").
QStringList TextoDeclaracao(const PaginaDeclaracao &p);

// The page "Declara" (A4 portrait, margins 6.35 mm), from top to bottom: the letterhead
// [ppDBImage1], the title [ppLabel1], the text, justified [ppMemo1], the signature picture
// [ppDBImage2] when asked for, the signature line [ppLine1] and the signer's name [ppLabel2],
// registration numbers [ppLabel3] and function [ppLabel4]. Kind 5 is signed by the discipline
// director, never with a picture.
std::unique_ptr<Relatorio> Declara(const PaginaDeclaracao &p);
