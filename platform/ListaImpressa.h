#pragma once
// Printed lists on the report engine. A list is a short function that returns its filled
// report; the caller shows it (Relatorio::previa / visualiza), saves it or reads its items:
//
//   std::unique_ptr<Relatorio> ListaDasDisciplinas(Dataset &disciplinas)
//   {
//       auto r = ListaImpressa::nova(QStringLiteral("Listagem das Disciplinas"), disciplinas.db());
//       ListaImpressa::colunas(*r, {{"Cód.", "Codigo", 20}, {"Descrição da Disciplina", "Disciplina", 120}});
//       ListaImpressa::contagem(*r, QStringLiteral("Quantidade de Registros:"));
//       r->dados(disciplinas);
//       return r;
//   }
//
// A list over a statement of its own reads its rows with linhas() (Comando.h); a failed read
// gives no report and the message:
//
//   std::unique_ptr<Relatorio> ListaDaOficina(const QSqlDatabase &db, const QString &oficina, QString *erro)
//   {
//       QString falha;
//       const QList<QVariantMap> alunos =
//           linhas(db, QStringLiteral("select Codigo, Aluno from taluno where Oficina = :oficina order by Aluno"),
//                  {{QStringLiteral("oficina"), oficina}}, &falha);
//       if (!falha.isEmpty()) {
//           *erro = falha;
//           return nullptr;
//       }
//       auto r = ListaImpressa::nova(QStringLiteral("Alunos da Oficina"), db);
//       ListaImpressa::colunas(*r, {{"Registro", "Codigo", 25}, {"Aluno", "Aluno", 120}});
//       ListaImpressa::contagem(*r, QStringLiteral("Total de alunos:"));
//       r->dados(alunos);
//       return r;
//   }
//
// The page head of a list (ids in brackets): the school header [Empresa, Cabecalho1,
// Cabecalho2, logo], the title centred [lbTitulo], below it the time [lbHora] and date
// [lbData] on the left and "Página:" [lbPagina] with the number [lbNumPagina] at the right
// margin; the column titles [cab_<field>] with a line under them [lnColunas]. Positions follow
// the page's width, portrait or landscape. A list reads only the columns it prints.

#include "Relatorio.h"

#include <QVariantMap>
#include <initializer_list>
#include <memory>
#include <utility>

class Dataset;
class QPrintPreviewDialog;
class QSqlDatabase;
class QWidget;

namespace ListaImpressa {

enum class Orientacao { Retrato, Paisagem };

// The school record, the first row of tempresa: the header of the prints (Empresa, Cabecalho1
// to Cabecalho3, logo and logodireita, pictures as stored) and every column of the row by its
// name (linha: "Secretario", "inep", "Diretor", signatures...). Empty when the row cannot be
// read (*erro then gets why).
struct Escola : Relatorio::Escola
{
    QVariantMap linha;
    QVariant valor(const QString &coluna) const { return linha.value(coluna); }
    // Every column with its name after a prefix, for the rows of a print that shows them as
    // fields ("esc_Diretor").
    QVariantMap campos(const QString &prefixo) const;
};
Escola escola(const QSqlDatabase &db, QString *erro = nullptr);

// A list with the school header on every page (without Cabecalho3 and the right logo), the
// title, time, date and page number. `nome` names the document (preview caption, PDF title)
// when it is not the title.
std::unique_ptr<Relatorio> nova(const QString &titulo, const QSqlDatabase &db,
                                Orientacao orientacao = Orientacao::Retrato, const QString &nome = QString());

// The label beside the page number of a list made by nova ("Pág.:" in place of "Página:"); also
// of a layout that puts "Página:" [lbPagina] in its first page's title band.
void rotuloPagina(Relatorio &r, const QString &rotulo);

// Moves "Página:" and the page number of a list made by nova to the foot of the page.
void paginaNoRodape(Relatorio &r);

// A list without the school header: the title, "Página N de M" [lbPagina] on the left, the
// date [lbData] and time [lbHora] at the right margin.
std::unique_ptr<Relatorio> novaSemEscola(const QString &titulo, Orientacao orientacao = Orientacao::Retrato);

// The header of a sheet: the logo at the left and the right logo at the right (30 x 20 mm,
// proportions kept), the three header lines bold and centred between them [Cabecalho1 ..
// Cabecalho3]. Returns the height it takes (where the title goes).
double cabecalhoCentrado(Relatorio::Banda &banda, const Relatorio::Escola &escola, double largura);
// The same with the lines given, as (id, text), 5 mm apart ({"Empresa", escola.Empresa}, ...).
double cabecalhoCentrado(Relatorio::Banda &banda, const Relatorio::Escola &escola, double largura,
                         const QList<std::pair<QString, QString>> &linhas);

// The columns, left to right: a title over the detail field of the same width (Relatorio::coluna).
struct Coluna
{
    const char *titulo; // UTF-8
    const char *campo;
    double largura; // mm
    Qt::Alignment alinha = Qt::AlignLeft;
};
void colunas(Relatorio &r, std::initializer_list<Coluna> colunas);

// The summary: a bold label and the number of rows beside it.
void contagem(Relatorio &r, const QString &rotulo, double largura = 50,
              const QString &idRotulo = QStringLiteral("lbQuantidade"),
              const QString &idTotal = QStringLiteral("lbTotal"));

// The preview of a list whose rows came from a dataset: when the dataset could not be read,
// its error is shown and there is no preview; otherwise as Relatorio::previa (which owns the
// report from then on; null after the empty-list message).
QPrintPreviewDialog *previa(std::unique_ptr<Relatorio> r, const Dataset &lido, QWidget *pai);

} // namespace ListaImpressa
