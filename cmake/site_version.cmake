# cmake -DSITE=DIR -DTEMPLATE=sw.js -DFILES=a,b -P site_version.cmake: writes DIR/sw.js from the
# template: the site's files (all it keeps offline) and its version, a hash of those files, so
# that every change of the build changes it.
string(REPLACE "," ";" FILES "${FILES}")
set(site_hashes "")
set(quoted_files "")
foreach(site_file ${FILES})
  file(SHA256 ${SITE}/${site_file} file_hash)
  string(APPEND site_hashes "${site_file} ${file_hash}\n")
  list(APPEND quoted_files "'${site_file}'")
endforeach()
list(JOIN quoted_files ", " VORTANIX_SITE_FILES)
string(SHA256 site_hash "${site_hashes}")
string(SUBSTRING ${site_hash} 0 16 VORTANIX_SITE_VERSION)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
