"""A first look at the module: its version."""

import Vorn_Zentara as vz

print(vz.__doc__)
print("API version:", f"{vz.ApiVersion.major}.{vz.ApiVersion.minor}.{vz.ApiVersion.patch}",
      "build", vz.ApiVersion.build)
print("API version string:", vz.ApiVersionStr)
