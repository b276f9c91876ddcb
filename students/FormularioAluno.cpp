/*
 * Describes as plain data the rows of fields a register form shows; nothing here creates controls
 * or reads the database. Each field gives a caption, a column name and a kind, followed where
 * needed by a size and a text that depends on the kind. The two parents share one layout through
 * genitor, and identificacao places the rows of endereco between its own, so a change to either
 * shared block reaches every form that uses it.
 */
#include "FormularioAluno.h"

namespace FormAluno {

QList<LinhaForm> endereco()
{
    // Each inner list is one row of the form. The CEP field has size 0 because its mask fixes the
    // length: in Qt's mask notation each 9 is a digit, and the character after the semicolon fills
    // the places not yet typed.
    return {
        {{QStringLiteral("Endereço"), QStringLiteral("Endereco"), CampoForm::Texto, 30},
         {QStringLiteral("Bairro"), QStringLiteral("Bairro"), CampoForm::Texto, 20},
         {QStringLiteral("Cidade"), QStringLiteral("Cidade"), CampoForm::Texto, 20},
         {QStringLiteral("Estado"), QStringLiteral("Estado"), CampoForm::Texto, 4}},
        {{QStringLiteral("CEP"), QStringLiteral("Cep"), CampoForm::Mascara, 0, QStringLiteral("99999-999;_")},
         {QStringLiteral("Telefone"), QStringLiteral("Telefone"), CampoForm::Texto, 14},
         {QStringLiteral("Religião"), QStringLiteral("Religiao"), CampoForm::Texto, 20}},
    };
}

namespace {
// quem is the column of the parent's name, and prefixo starts the columns that follow a pattern:
// "Mae" gives MaeProfissao, MaeNacionalidade and MaeNaturalidade. The work address and telephone
// follow no common pattern, so their columns are passed whole. de carries the article as well,
// because Portuguese needs "do Pai" but "da Mãe".
QList<LinhaForm> genitor(const QString &quem, const QString &de, const QString &prefixo, const QString &endereco,
                         const QString &telefone)
{
    return {
        {{QStringLiteral("Nome ") + de, quem, CampoForm::Texto, 40},
         {QStringLiteral("Profissão"), prefixo + QStringLiteral("Profissao"), CampoForm::Texto, 20}},
        {{QStringLiteral("Nacionalidade ") + de, prefixo + QStringLiteral("Nacionalidade"), CampoForm::Texto, 20},
         {QStringLiteral("Naturalidade ") + de, prefixo + QStringLiteral("Naturalidade"), CampoForm::Texto, 50}},
        {{QStringLiteral("Endereço do Trabalho"), endereco, CampoForm::Texto, 40},
         {QStringLiteral("Telefone"), telefone, CampoForm::Texto, 18}},
    };
}
} // namespace

QList<LinhaForm> pai()
{
    // The father's work columns have no prefix, unlike the mother's MaeEndTrabalho and
    // MaeTelTrabalho, so they cannot be derived from prefixo.
    return genitor(QStringLiteral("Pai"), QStringLiteral("do Pai"), QStringLiteral("Pai"), QStringLiteral("EnderecoTrabalho"),
                   QStringLiteral("TelTrabalho"));
}

QList<LinhaForm> mae()
{
    return genitor(QStringLiteral("Mae"), QStringLiteral("da Mãe"), QStringLiteral("Mae"), QStringLiteral("MaeEndTrabalho"),
                   QStringLiteral("MaeTelTrabalho"));
}

QList<LinhaForm> registroCivil()
{
    // Captions can repeat between blocks but columns tell the fields apart: "Cidade" here is
    // CidadeNasc, while in endereco it is the column Cidade.
    return {
        {{QStringLiteral("Cartório de registro"), QStringLiteral("NomaCartorio"), CampoForm::Texto, 50},
         {QStringLiteral("Termo/Matrícula"), QStringLiteral("CertidaoNascimento"), CampoForm::Texto, 42}},
        {{QStringLiteral("Data registro"), QStringLiteral("DataRegistro"), CampoForm::Data},
         {QStringLiteral("Livro"), QStringLiteral("LivroRegistro"), CampoForm::Texto, 10},
         {QStringLiteral("Folha"), QStringLiteral("FolhaRegistro"), CampoForm::Texto, 10},
         {QStringLiteral("Cidade"), QStringLiteral("CidadeNasc"), CampoForm::Texto, 50}},
    };
}

QList<LinhaForm> documentos()
{
    // The first field has no column because it is only a label; it tells the reader that the bare
    // "Nº" beside it belongs to the RG.
    return {
        {{QStringLiteral("RG"), QString(), CampoForm::Rotulo},
         {QStringLiteral("Nº"), QStringLiteral("RG"), CampoForm::Texto, 20},
         {QStringLiteral("Expedidor"), QStringLiteral("ExpedidorRG"), CampoForm::Texto, 10},
         {QStringLiteral("Data expedição"), QStringLiteral("DataExpRG"), CampoForm::Data}},
        {{QStringLiteral("CPF"), QStringLiteral("CPF"), CampoForm::Mascara, 0, QStringLiteral("999.999.999-99;_")},
         {QStringLiteral("NIS"), QStringLiteral("NIS"), CampoForm::Texto, 20},
         {QStringLiteral("CARTÃO DO SUS"), QStringLiteral("cartaosus"), CampoForm::Texto, 18}},
    };
}

QList<LinhaForm> identificacao()
{
    // The lists around endereco() need their type written out, since a bare brace list cannot be
    // an operand of +. In the Opcoes fields, semicolons part the choices and each one pairs a
    // caption with its code, as in Masculino=M; the code is the data, so changing it would no
    // longer match the records already stored.
    return QList<LinhaForm>{{{QStringLiteral("Data de Nascimento"), QStringLiteral("DataNasc"), CampoForm::Data},
                             {QStringLiteral("Nacionalidade"), QStringLiteral("Nacionalidade"), CampoForm::Texto, 20},
                             {QStringLiteral("Naturalidade"), QStringLiteral("Naturalidade"), CampoForm::Texto, 50},
                             {QStringLiteral("UF (nasceu)"), QStringLiteral("ufnasce"), CampoForm::Texto, 2}}}
           + endereco()
           + QList<LinhaForm>{
               {{QStringLiteral("E-mail"), QStringLiteral("Email"), CampoForm::Texto, 160},
                {QStringLiteral("Nº Matricula da Escola"), QStringLiteral("MatriculaEscola"), CampoForm::Texto, 20}},
               {{QStringLiteral("Sexo"), QStringLiteral("Sexo"), CampoForm::Opcoes, 0, QStringLiteral("Masculino=M;Feminino=F")},
                {QStringLiteral("Localização"), QStringLiteral("Localizacao"), CampoForm::Opcoes, 0,
                 QStringLiteral("Urbana=U;Rural=R")},
                {QStringLiteral("Cor/Raça"), QStringLiteral("CorRaca"), CampoForm::Opcoes, 0,
                 QStringLiteral("Branca=B;Negra=N;Amarela=A;Parda=P;Indígena=I;Não declarada=D")}}};
}

} // namespace FormAluno
