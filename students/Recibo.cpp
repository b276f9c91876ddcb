/*
 * Registers receipts and prints them from what was saved. BtVisualizarClick raises m_imprimindo
 * and runs the normal save, during which validaGravacao composes the text with TextoRecibo and
 * puts it in the field Referente1. Only after a successful save does Impressao read the record
 * back and hand its values to TF_Recibo1::Recibo. The two flags carry the state of the print from
 * the click to the validation.
 */
#include "Recibo.h"

#include "EditData.h"
#include "ExtensoReais.h"
#include "ListaImpressa.h"
#include "Numeros.h"
#include "ReciboImpresso.h"
#include "Relatorio.h"

#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

// A free function because the base constructor needs the configuration before any member of
// TF_Recibo exists.
TF_Cadastro::Configuracao configRecibo()
{
    TF_Cadastro::Configuracao c;
    c.titulo = QStringLiteral("Cadastro de recibo");
    c.cabecalho = QStringLiteral("Cadastro de Recibo");
    c.dataset = Dm_Base->TRecibo;
    c.consulta = Dm_Base->TRecibo1;
    c.chave = TF_Cadastro::ChaveNova::Contador;
    c.contador = Contador::UltimoRecibo;
    c.comportamento.fecharTravado = true;
    c.comportamento.aoFechar = TF_Cadastro::AoFechar::Cancela;
    c.tituloConsulta = QStringLiteral("Consulta");
    c.barra = {QStringLiteral("BtNovo"), QStringLiteral("BtGravar"), QStringLiteral("BtCancelar"),
               QStringLiteral("BtExcluir"), QStringLiteral("BtFechar")};
    return c;
}

// The values fill EscolaRecibo by position, and they are all strings: reordering the struct's
// fields without this list would swap them with no compile error.
EscolaRecibo leEscola(const QSqlDatabase &db)
{
    const ListaImpressa::Escola e = ListaImpressa::escola(db);
    const auto texto = [&e](const char *coluna) { return e.valor(QLatin1String(coluna)).toString(); };
    return {e.Empresa, texto("Rua"), texto("Bairro"), texto("Cidade"), texto("Estado"), texto("CGC")};
}

} // namespace

// With operacao "R", nome "ANA", valorTexto "10,00", extenso "dez reais" and referente "uniforme"
// the result is "Recebi do Sr(a). ANA a importância supra de (10,00) dez reais ,Referente a
// uniforme". The school's data is used only in the other branch, which in turn leaves nome out.
QString TextoRecibo(const QString &operacao, const QString &nome, const QString &valorTexto, const QString &extenso,
                    const QString &referente, const EscolaRecibo &escola, bool jaGravado)
{
    const QString importancia = QStringLiteral("a importância supra de (") + valorTexto + QStringLiteral(") ") + extenso
                                + QStringLiteral(" ,Referente a ") + referente;
    if (operacao == QLatin1String("R"))
        return QStringLiteral("Recebi do Sr(a). ") + nome + QStringLiteral(" ") + importancia;
    // jaGravado changes just two details of the wording: "à" instead of "a" after "estabelecida",
    // and one space instead of two before "com o CNPJ".
    return QStringLiteral("Recebi de ") + escola.Empresa
           + (jaGravado ? QStringLiteral(", estabelecida à ") : QStringLiteral(", estabelecida a ")) + escola.Rua
           + QStringLiteral(" - ") + escola.Bairro + QStringLiteral(" em ") + escola.Cidade + QStringLiteral("/")
           + escola.Estado + (jaGravado ? QStringLiteral(", com o CNPJ Nº ") : QStringLiteral(",  com o CNPJ Nº "))
           + escola.CGC + QStringLiteral(", ") + importancia;
}

TF_Recibo::TF_Recibo(QWidget *pai) : TF_Cadastro(configRecibo(), pai)
{
    setObjectName(QStringLiteral("F_Recibo"));
    EditNome = adicionaCampo(QStringLiteral("Nome da Pessoa"), QStringLiteral("Nome"), CampoTexto(40));
    EditNome->setObjectName(QStringLiteral("EditNome"));
    EditValor = adicionaCampo(QStringLiteral("Valor do Recibo"), QStringLiteral("Valor"), CampoDecimal(13, 2));
    EditValor->setObjectName(QStringLiteral("EditValor"));
    // The captions are for the user; the field Operacao receives "R" or "P", the codes that
    // TextoRecibo and Impressao compare.
    RadioOperacao = adicionaCampo(QString(), QStringLiteral("Operacao"),
                                  new TGrupoOpcoes(QStringLiteral("Situação"), {{QStringLiteral("Recebendo"), QStringLiteral("R")},
                                                                               {QStringLiteral("Pagando"), QStringLiteral("P")}}));
    RadioOperacao->setObjectName(QStringLiteral("RadioOperacao"));
    EditReferente = adicionaCampo(QStringLiteral("Referente a"), QStringLiteral("Referente"), CampoTexto(250));
    EditReferente->setObjectName(QStringLiteral("EditReferente"));
    EditData = adicionaCampo(QStringLiteral("Data do Recibo"), QStringLiteral("Data"), new TXDBDateEdit);
    EditData->setObjectName(QStringLiteral("EditData"));
    BtVisualizar = adicionaCampo(QString(), QString(), new QPushButton(QStringLiteral("Visualizar Recibo")));
    BtVisualizar->setObjectName(QStringLiteral("BtVisualizar"));
    BtVisualizar->setToolTip(QStringLiteral("Visualiza o Relatório"));
    connect(BtVisualizar, &QPushButton::clicked, this, [this] { Relatorio::mostraPrevia(BtVisualizarClick()); });

    exigeCampo(QStringLiteral("Nome"), QStringLiteral("O Campo Nome da Pessoa Precisa ser Preenchido"));
    exigeCampo(QStringLiteral("Operacao"), QStringLiteral("O Campo Situação Precisa ser Preenchido"));
    exigeCampo(QStringLiteral("Data"), QStringLiteral("O Campo Data do Recibo Precisa ser Preenchido"));
    exigeCampo(QStringLiteral("Valor"), QStringLiteral("O Campo Valor do Recibo Precisa ser Preenchido"));
    exigeCampo(QStringLiteral("Referente"), QStringLiteral("O Campo Referente a Precisa ser Preenchido"));
    // Fields and titles pair up by position, six of each.
    colunasLista({QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("Valor"), QStringLiteral("Operacao"),
                  QStringLiteral("Referente"), QStringLiteral("Data")},
                 {QStringLiteral("Código"), QStringLiteral("Nome da Pessoa"), QStringLiteral("Valor do Recibo"),
                  QStringLiteral("Situação"), QStringLiteral("Referente a"), QStringLiteral("Data do Recibo")});
}

// While printing, the receipt's text is composed from the values checked and goes into the
// same save as they do.
bool TF_Recibo::validaGravacao()
{
    // A plain save passes here without touching Referente1; the text is composed only in the save
    // started by BtVisualizarClick.
    if (!m_imprimindo)
        return true;
    Dataset *t = dataset();
    // The same number feeds the figures and the words, so the two amounts in the text come from
    // one value.
    const double valor = t->FieldByName(QStringLiteral("Valor")).AsFloat();
    const QString texto = TextoRecibo(t->FieldByName(QStringLiteral("Operacao")).AsString(),
                                      t->FieldByName(QStringLiteral("Nome")).AsString(), Numeros::formata(valor, 2),
                                      ExtensoReais(valor), t->FieldByName(QStringLiteral("Referente")).AsString(),
                                      leEscola(t->db()), m_jaGravado);
    t->FieldByName(QStringLiteral("Referente1")).setAsString(texto);
    return true;
}

// Saves first and previews afterwards, so the paper shows the stored record. Returns null when the
// window is only browsing or when the save does not go through.
QWidget *TF_Recibo::BtVisualizarClick()
{
    if (estado() == Estado::Navegando)
        return nullptr;
    // Read before the save, which may change the state: true for a receipt being edited, false for
    // a new one.
    m_jaGravado = estado() == Estado::Editando;
    m_imprimindo = true;
    const bool gravou = BtGravarClick();
    // Lowered as soon as the save returns, whatever its result, so that a later plain save does
    // not compose the text.
    m_imprimindo = false;
    if (!gravou)
        return nullptr;
    return Relatorio::previa(Impressao(), this);
}

// Takes the text from Referente1 instead of composing it again, so the print repeats what the save
// stored.
std::unique_ptr<Relatorio> TF_Recibo::Impressao() const
{
    Dataset *t = dataset();
    const QString operacao = t->FieldByName(QStringLiteral("Operacao")).AsString();
    TF_Recibo1::Dados d;
    d.valor = Numeros::formata(t->FieldByName(QStringLiteral("Valor")).AsFloat(), 2);
    d.texto = t->FieldByName(QStringLiteral("Referente1")).AsString();
    d.data = t->FieldByName(QStringLiteral("Data")).AsDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Whoever received the money signs: the school for "R", otherwise the person named in the
    // receipt.
    d.assinante = operacao == QLatin1String("R") ? leEscola(t->db()).Empresa : t->FieldByName(QStringLiteral("Nome")).AsString();
    return TF_Recibo1::Recibo(t->db(), d);
}
