#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class QSqlDatabase;
class Relatorio;

// The signature sheets for handing out study material ("Plano") or school-meal food parcels
// ("Merenda") to the families, for the students of a class, of a school-transport route or
// without a route; A4 landscape. The students are those enrolled in the year, filtered by
// modality and sex; a student whose status in the year (his latest status row) is a transfer
// is still listed, marked " (Transferido(a) )".
namespace PlanilhaMaterialMerenda {

enum class Tipo { Material, Merenda };
enum class Sexo { Ambos, Masculino, Feminino };
enum class Modalidade { Presencial, Remoto, Hibrido, Geral };

// The three "Sem Rota" choices, in the order of their radio items, as the route edit shows them.
inline const QStringList TextosSemRota{QStringLiteral("ALUNOS DA ZONA RURAL SEM ROTA DEFINIDA"),
                                       QStringLiteral("ALUNOS DA ZONA URBANA SEM ROTA DEFINIDA"),
                                       QStringLiteral("ALUNOS DA ZONA URBANA SEM ROTA DEFINIDA/TURMA")};
inline const QString MarcaTransferido = QStringLiteral(" (Transferido(a) )");
inline const QString RotaNaoSelecionada = QStringLiteral("Rota não selecionada");

// What a sheet prints. `turma`/`nomeTurma`: the class chosen in the hub (code, name as shown);
// `rota`: the text of the route edit (a route's name or one of TextosSemRota).
struct Pedido
{
    Tipo tipo = Tipo::Material;
    int etapa = 1;
    Sexo sexo = Sexo::Ambos;
    Modalidade modalidade = Modalidade::Geral;
    int ano = 0;
    QString turma, nomeTurma;
    QString rota;
};

// The header lines over the school's name and the two pictures, as the installation delivers
// them (padroes.ini, section [PlanilhaMaterialMerenda], beside the program); what is missing is
// not printed.
struct Cabecalho
{
    QString secretaria, municipio;
    QByteArray figuraEsquerda, figuraDireita;
};
Cabecalho cabecalhoEntregue();

// The sheet, or none with *mensagem set: "Selecione uma Turma" / "Rota não selecionada" when the
// choice is missing (*erro false), the database's message when the students cannot be read
// (*erro true). A sheet without students prints its header and no row.
std::unique_ptr<Relatorio> daTurma(const QSqlDatabase &db, const Pedido &pedido, const Cabecalho &cabecalho,
                                   QString *mensagem, bool *erro = nullptr);
std::unique_ptr<Relatorio> daRota(const QSqlDatabase &db, const Pedido &pedido, const Cabecalho &cabecalho,
                                  QString *mensagem, bool *erro = nullptr);

} // namespace PlanilhaMaterialMerenda
