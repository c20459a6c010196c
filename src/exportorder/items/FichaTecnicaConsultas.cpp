// The statements of the technical sheet's datasets.
#include <QString>

#include "exportorder/items/U_RFichaTecnica.h"

namespace duvka::exportorder {
namespace {

// The products of a run; the single product's statement ends its inner
// statement on the product alone, unordered.
constexpr const char* kProdutoInicio = R"(SELECT TMP.*
       ,(SELECT MAX(F.NOME)
           FROM DUVKA_RH.FUNCIONARIO F,
                DUVKA_MAT.HISTORICO_BLOQUEIO_MATERIAL HBM
          WHERE UPPER(F.USERNAME) =  UPPER(HBM.USUARIO_APROVACAO)
            AND HBM.ID_HISTORICO_BLOQUEIO_MATERIAL = TMP.ID_HISTORICO_BLOQUEIO_MATERIAL
            AND HBM.SITUACAO_APROVACAO = 'A'
            AND HBM.TIPO = 'D') NOME_USUARIO_APROVA
  FROM (
SELECT P.CODIGO_PRODUTO
      ,P.SEQUENCIAL_PRODUTO
      ,P.SIF
      ,P.REGISTRO_ROTULO
      ,P.DESCRICAO
      ,P.DESCRICAO_MINISTERIO
      ,P.QUANTIDADE_MINIMA_PECAS || ' à ' || P.QUANTIDADE_MAXIMA_PECAS || ' pças' QTDE_PECAS_CAIXA
      ,P.QUANTIDADE_MINIMA_PECAS
      ,P.QUANTIDADE_MAXIMA_PECAS
      ,P.PESO_PECA_MINIMO || ' kg à ' || P.PESO_PECA_MAXIMO || ' kg' CLASSIFICACAO_PESO_PECA
      ,P.LIMITE_PESO_MINIMO
      ,P.LIMITE_PESO_MAXIMO
      ,P.DIAS_VALIDADE
      ,P.ID_FICHA_TECNICA
      ,P.PESO_BRUTO
      ,P.PESO_BRUTO || ' kg' PESO_MEDIO_CAIXA
      ,'N/A' CONTRA_MARCA_CLIENTE
      ,'N/A' INFORMACOES_ADICIONAIS
      ,P.TIPO_EMBALAGEM_PRIMARIA
      ,P.CARACTERISTICA_PRODUTO
      ,P.DESCRITIVO_EMBALAGEM_PRIMARIA
      ,P.OBS_ADIC_EMBALAGEM_PRIMARIA
      ,P.DESCRITIVO_EMB_SECUNDARIA
      ,P.OBS_ADIC_EMB_SECUNDARIA
      ,P.INF_ADICIONAIS_FICHA
      ,P.TEMPERATURA_CONSERVACAO
      ,(SELECT EAN.CODIGO_EAN
          FROM DUVKA_VEN.PRODUTO_EAN EAN
         WHERE EAN.CODIGO_EMPRESA = :CODIGO_EMPRESA
           AND EAN.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
           AND EAN.PADRAO = '13'
           AND ROWNUM = 1) GTIM_13
      ,(SELECT EAN.CODIGO_EAN
          FROM DUVKA_VEN.PRODUTO_EAN EAN
         WHERE EAN.CODIGO_EMPRESA = :CODIGO_EMPRESA
           AND EAN.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
           AND EAN.PADRAO = '14'
           AND ROWNUM = 1) GTIM_14
      ,TRUNC(SYSDATE) DATA_EMISSAO
      ,TO_CHAR(NVL((SELECT MAX(RFT.NUMERO_REVISAO) FROM DUVKA_PCP.REVISAO_FICHA_TECNICA RFT WHERE RFT.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO), 0), '000') NUMERO_REVISAO
      ,NVL(NVL((SELECT MAX(RFT.DATA_REVISAO) FROM DUVKA_PCP.REVISAO_FICHA_TECNICA RFT WHERE RFT.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO), P.DATA_CRIACAO), P.DATA_ALTERACAO) DATA_REVISAO
      ,(SELECT MAX(F.NOME) FROM DUVKA_RH.FUNCIONARIO F WHERE UPPER(F.USERNAME) =  UPPER(P.USUARIO_CRIACAO)) NOME_USUARIO_PD
      ,(SELECT MAX(HB.ID_HISTORICO_BLOQUEIO_MATERIAL)
            FROM DUVKA_MAT.HISTORICO_BLOQUEIO_MATERIAL HB
          WHERE HB.CODIGO_MATERIAL = P.CODIGO_MATERIAL
            AND HB.DATA = (SELECT MAX(HB2.DATA)
                            FROM DUVKA_MAT.HISTORICO_BLOQUEIO_MATERIAL HB2
                           WHERE HB2.CODIGO_MATERIAL = HB.CODIGO_MATERIAL)) ID_HISTORICO_BLOQUEIO_MATERIAL
  FROM DUVKA_VEN.PRODUTO P
)";

// Ends the inner statement that kProdutoInicio leaves open, so the closing parenthesis belongs to
// its FROM. The run is the numbers in CLAUSULA_IN under CHAVE 1 plus the single parameter; being
// an IN list, a number found twice still gives one row, and a null parameter adds nothing.
constexpr const char* kProdutosDaExecucao = R"( WHERE P.SEQUENCIAL_PRODUTO IN ( SELECT C.NUMERO
                                   FROM DUVKA.CLAUSULA_IN C
                                  WHERE C.CHAVE = 1
                                 UNION ALL
                                 SELECT  :SEQUENCIAL_PRODUTO
                                   FROM DUAL )) TMP
 ORDER BY TMP.CODIGO_PRODUTO)";

// Closes the same inner statement; the alias TMP must stay, since the outer SELECT refers to it.
constexpr const char* kProdutoUnico = " WHERE P.SEQUENCIAL_PRODUTO =  :SEQUENCIAL_PRODUTO) TMP";

// One row per language that has a description for the product. InitCap runs over the whole
// heading, so a language stored as INGLÊS gives Descrição Inglês.
constexpr const char* kDescricaoIdiomas = R"(SELECT *
  FROM (SELECT InitCap('Descrição ' || I.DESCRICAO) NOME_COLUNA
              ,P.DESCRICAO_MINISTERIO
          FROM DUVKA_VEN.PRODUTO_PCP P
              ,DUVKA_PCP.IDIOMA      I
         WHERE P.ID_IDIOMA = I.ID_IDIOMA
           AND P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO
           ))";

// The type code is placed in the text itself rather than bound, so it has to remain a constant
// such as those SetStatements passes. Rows come in the order of their ids.
QString Padrao(const char* tipo) {
  return QString(R"(SELECT PP.DESCRICAO,
       PP.REFERENCIA
  FROM DUVKA_PCP.PADRAO_PRODUTO PP
 WHERE PP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO
   AND PP.TIPO_PADRAO = '%1'
   ORDER BY PP.ID_PADRAO_PRODUTO ASC)")
      .arg(tipo);
}

// Row k of n goes to the left group on line k while k is at most half of n
// (rounded, halves upward), else to the right group on line k - half.
constexpr const char* kInformacaoNutricional = R"(SELECT L.LINHA
      ,MAX(DECODE(L.LADO, 1, L.DESCRICAO)) DESCRICAO_1
      ,MAX(DECODE(L.LADO, 1, L.QUANTIDADE)) QUANTIDADE_1
      ,MAX(DECODE(L.LADO, 1, L.PERCENTUAL_DIARIO)) PERCENTUAL_DIARIO_1
      ,MAX(DECODE(L.LADO, 2, L.DESCRICAO)) DESCRICAO_2
      ,MAX(DECODE(L.LADO, 2, L.QUANTIDADE)) QUANTIDADE_2
      ,MAX(DECODE(L.LADO, 2, L.PERCENTUAL_DIARIO)) PERCENTUAL_DIARIO_2
  FROM (SELECT T.DESCRICAO
              ,T.QUANTIDADE
              ,T.PERCENTUAL_DIARIO
              ,DECODE(SIGN(T.K - T.METADE), 1, 2, 1) LADO
              ,DECODE(SIGN(T.K - T.METADE), 1, T.K - T.METADE, T.K) LINHA
          FROM (SELECT TN.DESCRICAO
                      ,TN.QUANTIDADE
                      ,TN.PERCENTUAL_DIARIO
                      ,ROW_NUMBER() OVER (ORDER BY TN.ID_TABELA_NUTRICIONAL) K
                      ,TRUNC((COUNT(*) OVER () + 1) / 2) METADE
                  FROM DUVKA_VEN.TABELA_NUTRICIONAL TN
                 WHERE TN.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO) T) L
 GROUP BY L.LINHA
 ORDER BY L.LINHA)";

// The type code goes into the text as in Padrao, which gives each image section its own dataset
// over one table.
QString Imagens(const char* tipo) {
  return QString(R"(SELECT IFT.ARQUIVO
      ,IFT.DESCRICAO
      ,IFT.NOME_ARQUIVO
  FROM DUVKA_PCP.IMAGENS_FICHA_TECNICA IFT
 WHERE IFT.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO
   AND IFT.TIPO_IMAGEM = '%1')")
      .arg(tipo);
}

// Walks down from the given sheet: its own rows are the roots, and a row whose component is
// another sheet brings in that sheet's rows. If sheet 10 has an item whose component is sheet 20,
// the packaging listed in 20 is found as well. The filters on ESPECIE and TIPO_EMBALAGEM apply
// after the walk, so a component that is not packaging still leads to its own items. A material
// used at two levels comes out twice, and a sheet that contains itself makes Oracle stop with an
// error.
QString Embalagem(const char* tipo) {
  return QString(R"(SELECT M.CODIGO_MATERIAL, M.NOME
  FROM (SELECT FTI.*
          FROM DUVKA_PCP.FICHA_TECNICA_ITEM FTI
         CONNECT BY PRIOR FTI.ID_FICHA_TECNICA_COMPONENTE = FTI.ID_FICHA_TECNICA
         START WITH FTI.ID_FICHA_TECNICA = :ID_FICHA_TECNICA
        ) TMP, DUVKA_MAT.MATERIAL M
 WHERE M.CODIGO_MATERIAL = TMP.CODIGO_MATERIAL
   AND TMP.ESPECIE = 'E'
   AND TMP.TIPO_EMBALAGEM = '%1')")
      .arg(tipo);
}

// The fixed '000' row is there even for a product without revisions. Descriptions of one revision
// are joined with commas, which then become semicolons; the second REPLACE folds the pair left by
// a text that already ended in one, so 'x;' and 'y' give 'x;,y', then 'x;;y', then 'x;y'. Commas
// inside a text become semicolons too. The fm mask drops the leading blank, so 7 reads 007 in the
// style of the fixed row.
constexpr const char* kRevisao = R"(SELECT TMP.*
  FROM (SELECT '000' NUMERO_REVISAO
              ,'INCLUSÃO' DESCRITIVO
          FROM DUAL
        UNION ALL
        SELECT TO_CHAR(RFT.NUMERO_REVISAO, 'fm000') NUMERO_REVISAO
              ,REPLACE(REPLACE(TO_CHAR(WM_CONCAT(RFT.DESCRITIVO)), ',', ';'), ';;', ';') DESCRITIVO
          FROM DUVKA_PCP.REVISAO_FICHA_TECNICA RFT
         WHERE RFT.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO
           AND RFT.NUMERO_REVISAO IS NOT NULL
         GROUP BY RFT.NUMERO_REVISAO ) TMP
 ORDER BY TO_NUMBER(TMP.NUMERO_REVISAO) ASC)";

// The aliases are the field names that kLinhas in the fiscal layout binds to, so a renamed column
// has to change there too. Oracle treats null as empty when joining text: a product without an
// ICMS group shows a bare ' - '. A TIPO_PECA outside 1 to 6 gives null.
constexpr const char* kProdutoFiscal = R"(SELECT V.SEQUENCIAL_PRODUTO
      ,V.CODIGO_PRODUTO || ' - ' || V.DESCRICAO PRODUTO
      ,V.CODIGO_CLASSIFICACAO_FISCAL || ' - ' || V.DESCRICAO_CLASSIFICACAO CLASSIFICACAO_FISCAL
      ,V.CODIGO_NCM NCM
      ,V.CODIGO_GRUPO_ICMS || ' - ' || V.DESCRICAO_GRUPO_ICMS GRUPO_ICMS
      ,V.DESTACA_IPI_BASE_CALCULO_ICMS
      ,V.SUBSTITUICAO_PIS_COFINS
      ,V.DESCONTA_DIFERENCA_ICMS
      ,V.SUBSTITUICAO_RETENCAO
      ,V.PAPEL_IMUNE
      ,V.NUMERO_RECOPI
      ,V.DESCRICAO_FATURAMENTO
      ,V.DESCRICAO_MINISTERIO
      ,V.TIPO_FRETE
      ,DECODE(V.TIPO_PECA, 1, 'Traseiro', 2, 'PA', 3, 'Dianteiro', 4, 'TR+PA', 5, 'Corte Menor', 6, 'DI+TR+PA') TIPO_PECA
      ,V.NBM
      ,V.CODIGO_INAC
      ,V.HAM
      ,V.CREDITO_PRESUMIDO
      ,V.COMESTIVEL
      ,V.UTILIZA_PAGAMENTO_ICMS
      ,V.PRINCIPAL
      ,V.CODIGO_TIPO_EFD || ' - ' || V.DESC_TIPO_EFD TIPO_EFD
      ,V.CODIGO_GENERO || ' - ' || V.DESC_GENERO GENERO_EFD
      ,V.CODIGO_CLASSIFICACAO || ' - ' || V.DESC_CLASSIFICACAO CLASSIFICACAO_EFD
      ,V.CODIGO_EX_IPI
      ,V.CODIGO_LST
      ,V.ALIQUOTA_ICMS_INTERNO
      ,V.CODIGO_PRODUTO_ANP
      ,V.DESCRICAO_PRODUTO_ANP
      ,V.ANP_PERCENTUAL_MIXGN
  FROM DUVKA_VEN.V_PRODUTO V
 WHERE V.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)";

// Changes with an empty approval state count as 'A' and are left out; only those marked 'P'
// remain. The fiscal layout reads DESCRITIVO, USUARIO_ALTERACAO and DATA_ALTERACAO out of LPF.*.
constexpr const char* kProdutoFiscalLog = R"(SELECT LPF.*
  FROM DUVKA_VEN.LOG_PRODUTO_FISCAL LPF
 WHERE LPF.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO
   AND NVL(LPF.SITUACAO_APROVACAO, 'A') = 'P')";

void Texto(dataset::Query& query, const QString& sql) { query.SQL.SetText(sql.toStdString()); }

}  // namespace

// Only sets the texts; parameters are bound afterwards, before a dataset is opened. The packaging
// statements ask for :ID_FICHA_TECNICA, the two product statements for :CODIGO_EMPRESA besides the
// product, the rest for :SEQUENCIAL_PRODUTO alone.
void TF_RFichaTecnica::SetStatements() {
  Texto(Q_ProdutoPrincipal, QString(kProdutoInicio) + kProdutosDaExecucao);
  // Shares its opening with Q_ProdutoPrincipal, so both datasets have the same columns.
  Texto(Q_Produto, QString(kProdutoInicio) + kProdutoUnico);
  Texto(Q_DescricaoIdiomas, kDescricaoIdiomas);
  Texto(Q_PadraoQualidade, Padrao("Q"));
  Texto(Q_PadraoMicrobiologico, Padrao("M"));
  Texto(Q_InformacaoNutricional, kInformacaoNutricional);
  Texto(Q_ImagensProduto, Imagens("PR"));
  Texto(Q_ImagensEmbalagemPrimaria, Imagens("EP"));
  Texto(Q_ImagensEmbalagemSecundaria, Imagens("ES"));
  Texto(Q_EmbalagemPrimaria, Embalagem("P"));
  Texto(Q_EmbalagemSecundaria, Embalagem("S"));
  Texto(Q_Revisao, kRevisao);
  Texto(Q_ProdutoFiscal, kProdutoFiscal);
  Texto(Q_ProdutoFiscalLog, kProdutoFiscalLog);
}

}  // namespace duvka::exportorder
