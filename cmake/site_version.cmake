# cmake -DSITE=DIR -DTEMPLATE=sw.js -DFILES=a,b -P site_version.cmake: writes DIR/sw.js from the
# template: the site's files (all it keeps offline) and its version, a hash of those files, so
# that every change of the build changes it.
string(REPLACE "," ";" FILES "${FILES}")
set(site_hashes "")
foreach(site_file ${FILES})
  file(SHA256 ${SITE}/${site_file} file_hash)
  string(APPEND site_hashes "${site_file} ${file_hash}\n")
endforeach()
# The template holds '@VORTANIX_SITE_FILES@' as one quoted name, so that it is JavaScript as it
# stands (for the linter and the formatter): the names go in between its quotes.
list(JOIN FILES "', '" VORTANIX_SITE_FILES)
string(SHA256 site_hash "${site_hashes}")
string(SUBSTRING ${site_hash} 0 16 VORTANIX_SITE_VERSION)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
