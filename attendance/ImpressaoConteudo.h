#pragma once
#include "ListaImpressa.h"

#include <memory>

class Relatorio;

// The prints of the content taught, A4 portrait, the school header (Cabecalho1, Cabecalho2,
// Empresa, logo) and the title "CONTEÚDO PROGRAMÁTICO " / "APLICADO" [lbTitulo1, lbTitulo2] on
// the first page. Each record: "DATA" [lbData] with Data, "TURMA" [lbTurma] with the class name
// [NTurma], "DISCIPLINA" [lbDisciplina] with the subject's [NDisciplina], "PROFESSOR"
// [lbProfessor] with the teacher's [NProfessor], "CONTEÚDO PROGRAMÁTICO " [lbConteudo] with the
// rich text [Conteudo]; separating lines. The rows are those of the print query (fields Data,
// Conteudo and the names DescTurma, NomeDisciplina, NomeProfessor); the caller gives them with
// dados(). Nothing prints without a row.

// One record (the print of the editing window and of the choice of a lesson): three signatures,
// each a line over "ASSINATURA" [lbAssinatura1..3] and a name: the teacher's [AssinaProfessor],
// "COORDENADOR PEDAGÓGICO" [lbCoordenador] and the school's director [lbDiretor].
std::unique_ptr<Relatorio> RegistroConteudo(const ListaImpressa::Escola &escola);

// The records of a period: the period [lbPeriodo] under the title; under each record a line
// over "ASSINATURA" [lbAssinaturaProfessor] and the teacher's name [AssinaProfessor]; at the
// end the signatures of "COORDENADOR PEDAGÓGICO" [lbCoordenador] and of the director
// [lbDiretor], each over "ASSINATURA" [lbAssinatura2, lbAssinatura3].
std::unique_ptr<Relatorio> RelacaoConteudo(const ListaImpressa::Escola &escola, const QString &periodo);
