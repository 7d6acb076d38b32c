-- What finalising a sale reads besides the catalogue: the tax burden of the products' NCM codes,
-- the default sale taxes of the tools group, the service's municipal code and taxes, and the
-- loyalty card (one point per real paid, valid for a year).
INSERT INTO ncm (codNcm, pNacional, pEstadual, pMunicipal) VALUES
  ('82052000', 13.45, 18.00, 0),
  ('82054000', 13.45, 18.00, 0),
  ('32091010', 15.30, 18.00, 0),
  ('96034090', 13.45, 18.00, 0),
  ('85444900', 15.10, 18.00, 0),
  ('85366990', 15.10, 18.00, 0),
  ('61091000', 13.45, 18.00, 0),
  ('00000000', 0, 0, 4.35);

INSERT INTO impostos (idgrupoProduto, operacao, cstICMS, cstPIS, cstCOFINS, cstIPI, origem, cfopCupom) VALUES
  (1, 'S', '102', '49', '49', '99', '0', '5102');

UPDATE produtos SET codServico = '7.02', pSN = 2, cstPIS = '49', cstCOFINS = '49' WHERE idProduto = 8;

INSERT INTO configuracoes (grupo, chave, valor) VALUES
  ('CARTAOFIDELIDADE', 'ATIVADO', 'True'),
  ('CARTAOFIDELIDADE', 'PONTOSPORVALORPAGO', '1'),
  ('CARTAOFIDELIDADE', 'VALIDADEPONTOS', '12');
