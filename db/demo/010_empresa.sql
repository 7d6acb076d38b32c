-- The demo company, its city and its stock location.
INSERT INTO cidades (codCidade, cidade, uf) VALUES
  ('3550308', 'São Paulo', 'SP'),
  ('3509502', 'Campinas', 'SP'),
  ('3304557', 'Rio de Janeiro', 'RJ');

INSERT INTO empresa (razaoSocial, nomeFantasia, cnpj, ie, cnae, perfil, tpAtividade, codCidade, uf, cidade,
  bairro, logradouro, numero, cep, tel, email, homePage, crt, ambiente, diaPagamentoICMS, tributacaoIss)
VALUES ('Casa Nuvora Materiais Ltda', 'Casa Nuvora', '11.222.333/0001-81', '110042490114', '4744099', 'A', '1',
  '3550308', 'SP', 'São Paulo', 'Centro', 'Rua Direita', '120', '01002000', '1133224455',
  'contato@casanuvora.com.br', 'www.casanuvora.com.br', 1, 2, 10, 0);

INSERT INTO estoque (idEstoque, descricao, status) VALUES (1, 'Loja', 'A');
INSERT INTO caixas (idCaixa, descricao, tipo) VALUES (1, 'Caixa 1', 'C');
